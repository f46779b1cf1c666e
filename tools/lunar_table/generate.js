#!/usr/bin/env node
// Builds Moonleaf's lunar year table from the Chinese calendar of the npm
// package lunar-javascript (version pinned in package.json).
//
//   node generate.js            C++ source of the 261 records (lunar years 1840..2100)
//   node generate.js --fixture  the library's own day-by-day answers, for the tests
//
// The output is written to standard output; any inconsistency in the data
// stops the tool with a message and status 1, so that nothing half-checked is
// ever written into the tree.
'use strict';

const { LunarYear, Solar } = require('lunar-javascript');
const libraryVersion = require('lunar-javascript/package.json').version;

const firstYear = 1840;
const lastYear = 2100;
const epoch = { year: 1840, month: 2, day: 3 };  // lunar 1840, month 1, day 1
const lastDay = { year: 2101, month: 1, day: 28 };

// The 24 solar terms from the start of spring, in the numbering of the program.
const termNames = [
  '立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至', '小暑', '大暑',
  '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至', '小寒', '大寒',
];
// In LunarYear.getJieQiJulianDays() the start of spring of the year is entry 4
// (entries 0..3 are the greater snow to the greater cold before it).
const firstTermEntry = 4;

function fail(message) {
  process.stderr.write(`generate.js: ${message}\n`);
  process.exit(1);
}

function check(condition, message) {
  if (!condition) fail(message);
}

function ymd(solar) {
  return { year: solar.getYear(), month: solar.getMonth(), day: solar.getDay() };
}

function sameDay(a, b) {
  return a.year === b.year && a.month === b.month && a.day === b.day;
}

function pad(n, width) {
  return String(n).padStart(width, '0');
}

function dateText(d) {
  return `${d.year}-${pad(d.month, 2)}-${pad(d.day, 2)}`;
}

// Gregorian month (and its year) that holds solar term t (1..24) of the solar
// year beginning in February of year y.
function termMonth(y, t) {
  const month = Math.floor((t - 1) / 2) + 2;
  return month > 12 ? { year: y + 1, month: month - 12 } : { year: y, month };
}

// Everything the record of lunar year y holds, checked against what the record
// layout can express.
function lunarYear(y, expectedStart) {
  const ly = LunarYear.fromYear(y);
  const months = ly.getMonthsInYear();
  const leap = ly.getLeapMonth();
  check(months.length === (leap ? 13 : 12), `${y}: ${months.length} months with leap month ${leap}`);

  const start = ymd(Solar.fromJulianDay(months[0].getFirstJulianDay()));
  check(sameDay(start, expectedStart), `${y}: begins ${dateText(start)}, expected ${dateText(expectedStart)}`);

  const regular = [];  // lengths of months 1..12
  let leapLength = 0;
  let julianDay = months[0].getFirstJulianDay();
  months.forEach((m, i) => {
    const number = m.getMonth();  // a leap month is negative: -L follows month L
    const length = m.getDayCount();
    check(length === 29 || length === 30, `${y}: month ${number} has ${length} days`);
    check(m.getFirstJulianDay() === julianDay, `${y}: month ${number} does not follow the month before it`);
    julianDay += length;
    if (number < 0) {
      check(-number === leap && i === leap, `${y}: leap month ${number} at place ${i}, leap month ${leap}`);
      leapLength = length;
    } else {
      check(number === regular.length + 1, `${y}: month ${number} out of order`);
      regular.push(length);
    }
  });
  check(regular.length === 12, `${y}: ${regular.length} regular months`);

  const julianDays = ly.getJieQiJulianDays();
  const terms = [];  // Gregorian day of month of terms 1..24
  for (let t = 1; t <= 24; ++t) {
    const d = ymd(Solar.fromJulianDay(julianDays[firstTermEntry + t - 1]));
    const where = termMonth(y, t);
    check(d.year === where.year && d.month === where.month, `${y}: term ${t} falls on ${dateText(d)}`);
    if (t % 2 === 1) {
      check(d.day >= 1 && d.day <= 15, `${y}: first term ${t} on day ${d.day}`);
    } else {
      check(d.day >= 16 && d.day <= 31, `${y}: second term ${t} on day ${d.day}`);
    }
    terms.push(d.day);
  }

  const next = ymd(Solar.fromJulianDay(julianDay));
  return { year: y, leap, regular, leapLength, terms, next };
}

// The 16 bytes of a record: the month word (leap month in bits 0-3, month m in
// bit 16 - m, the leap month's length in bit 16; bit set = 30 days), least
// significant byte first, then one byte per Gregorian month from February to
// the next January with the first term day in the low nibble and the second
// term day minus 16 in the high nibble.
function packRecord(info) {
  let word = info.leap;
  info.regular.forEach((length, i) => {
    if (length === 30) word |= 1 << (15 - i);
  });
  if (info.leap && info.leapLength === 30) word |= 1 << 16;
  const bytes = [word & 0xff, (word >>> 8) & 0xff, (word >>> 16) & 0xff, (word >>> 24) & 0xff];
  for (let i = 0; i < 12; ++i) {
    const first = info.terms[2 * i];
    const second = info.terms[2 * i + 1];
    bytes.push(first | ((second - 16) << 4));
  }
  return bytes;
}

function allYears() {
  const years = [];
  let start = epoch;
  for (let y = firstYear; y <= lastYear; ++y) {
    const info = lunarYear(y, start);
    years.push(info);
    start = info.next;
  }
  const end = ymd(Solar.fromYmd(start.year, start.month, start.day).next(-1));
  check(sameDay(end, lastDay), `the table ends ${dateText(end)}, expected ${dateText(lastDay)}`);
  return years;
}

function hex(byte) {
  return `0x${byte.toString(16).toUpperCase().padStart(2, '0')}`;
}

function tableSource(years) {
  const lines = [
    `// Generated by tools/lunar_table/generate.js from the npm package lunar-javascript ${libraryVersion}.`,
    '// Do not edit; see tools/lunar_table/README.md to regenerate it.',
    '#pragma once',
    '',
    '#include <array>',
    '',
    '#include "calendar/lunar_year_record.h"',
    '',
    'namespace moonleaf {',
    '',
    '// Lunar years 1840 to 2100. Bytes 0-3: the month word (bits 0-3 the month a',
    '// leap month follows, bit 16 - m the length of month m, bit 16 that of the',
    '// leap month; a set bit means 30 days). Bytes 4-15: February of the year to',
    '// January of the next, the day of the first solar term in the low nibble and',
    '// the day of the second minus 16 in the high nibble; days in China time.',
    'inline constexpr std::array<LunarYearRecord, lunar_year_count> lunar_year_table = {{',
  ];
  for (const info of years) {
    const bytes = packRecord(info).map(hex).join(', ');
    const note = info.leap ? `${info.year}, leap month after ${info.leap}` : `${info.year}`;
    lines.push(`    {{${bytes}}},  // ${note}`);
  }
  lines.push('}};', '', '}  // namespace moonleaf', '');
  return lines.join('\n');
}

// Walks every day of the table through the library's own date conversion and
// lists, per Gregorian month, its two solar-term days and the days on which a
// lunar month begins.
function fixtureText(years) {
  const lines = [
    `# Generated by tools/lunar_table/generate.js --fixture from lunar-javascript ${libraryVersion}; do not edit.`,
    '# The library\'s day-by-day answers from 1840-02-03 to 2101-01-28, one line per',
    '# Gregorian month: YYYY-MM, the days of its first and second solar term, then',
    '# day:month for every day that begins a lunar month, with L after a leap month.',
  ];
  let solar = Solar.fromYmd(epoch.year, epoch.month, epoch.day);
  let line = null;
  let lineMonth = null;
  let terms = [];
  let starts = [];
  const flush = () => {
    if (line === null) return;
    check(terms.length === 2, `${line}: ${terms.length} solar terms`);
    lines.push([line, terms[0], terms[1], ...starts].join(' '));
  };
  let lunarYearNumber = firstYear - 1;
  for (;;) {
    const d = ymd(solar);
    if (lineMonth === null || d.month !== lineMonth) {
      flush();
      line = `${d.year}-${pad(d.month, 2)}`;
      lineMonth = d.month;
      terms = [];
      starts = [];
    }
    const lunar = solar.getLunar();
    if (lunar.getDay() === 1) {
      const month = lunar.getMonth();
      if (month === 1) lunarYearNumber += 1;
      check(lunar.getYear() === lunarYearNumber, `${dateText(d)}: lunar year ${lunar.getYear()}`);
      starts.push(`${d.day}:${Math.abs(month)}${month < 0 ? 'L' : ''}`);
    }
    const name = lunar.getJieQi();
    if (name !== '') {
      const t = termNames.indexOf(name) + 1;
      check(t > 0, `${dateText(d)}: unknown solar term ${name}`);
      const where = termMonth(d.month === 1 ? d.year - 1 : d.year, t);
      check(where.month === d.month, `${dateText(d)}: term ${t} in the wrong month`);
      terms.push(d.day);
    }
    if (sameDay(d, lastDay)) break;
    solar = solar.next(1);
  }
  flush();
  check(lunarYearNumber === lastYear, `the walk ends in lunar year ${lunarYearNumber}`);
  check(years.length === lastYear - firstYear + 1, 'year count');
  return lines.join('\n') + '\n';
}

function main(args) {
  const years = allYears();
  if (args.length === 0) {
    process.stdout.write(tableSource(years));
  } else if (args.length === 1 && args[0] === '--fixture') {
    process.stdout.write(fixtureText(years));
  } else {
    fail('usage: node generate.js [--fixture]');
  }
}

main(process.argv.slice(2));
