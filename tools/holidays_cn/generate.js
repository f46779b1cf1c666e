#!/usr/bin/env node
// Builds data/holidays-cn.ini, China's official holiday arrangement with the
// names in Chinese, and data/holidays-cn-en.ini, the same days named in
// English, from the npm package chinese-days (version pinned in package.json).
//
//   node generate.js zh > ../../data/holidays-cn.ini
//   node generate.js en > ../../data/holidays-cn-en.ini
//
// Every day of every year is asked of the library's own day lookup: a day off
// of the arrangement becomes a one-year holiday note ("2026/02/15* 春节"), a
// weekend day that is worked instead ("调休") a one-year working day note
// ("2026/02/14! 春节调休上班"). Years the library has no arrangement for get
// no lines. Before the arrangement stand the statutory days of the holiday
// laws, for the years it does not cover. Anything unexpected stops the tool
// with a message and status 1, so that nothing half-checked is ever written
// into the tree.
'use strict';

// The library reads dates in local time; one zone for every machine keeps the
// output the same everywhere.
process.env.TZ = 'UTC';

const { getDayDetail } = require('chinese-days');
const libraryVersion = require('chinese-days/package.json').version;

// Years the library could know of; those it has no arrangement for are left out.
const firstYear = 2000;
const lastYear = 2100;

// The names of the days, as the festival files name them, for each name the
// library gives: the Chinese of a festival with its 节, and one English name
// for the days that festivals-en.ini names too, so that a festival and a day
// off of the same day show as one note.
const names = {
  元旦: { zh: '元旦', en: "New Year's Day" },
  春节: { zh: '春节', en: 'Spring Festival' },
  清明: { zh: '清明节', en: 'Tomb-sweeping Day' },
  劳动节: { zh: '劳动节', en: 'Labour Day' },
  端午: { zh: '端午节', en: 'Dragon Boat Festival' },
  中秋: { zh: '中秋节', en: 'Mid-Autumn Festival' },
  国庆节: { zh: '国庆节', en: 'National Day' },
  中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日: {
    zh: '中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日',
    en: 'Anti-Fascist 70th Day',
  },
};

// How each language writes a working day given in exchange for a holiday.
const workingDay = {
  zh: (name) => `${name}调休上班`,
  en: (name) => `Working day (${name})`,
};

// Days off that the State Council's notice gives and the library leaves out.
const mends = [
  {
    // 国务院办公厅关于2012年部分节假日安排的通知 (国办发明电〔2011〕45号,
    // 5 December 2011): "端午节：6月22日至24日放假公休，共3天"; the library
    // has the 22nd and the 24th but not Saturday the 23rd, 端午 itself.
    date: '2012-06-23',
    name: '端午',
    notice: '国办发明电〔2011〕45号',
  },
];

// The statutory days off of the holiday laws (全国年节及纪念日放假办法 of
// 1949 and its revisions of 1999, 2007, 2013 and 2024), each law for the
// years it was in force, 1950 to 2100: days of the Gregorian year ("01/01"),
// of the lunar year ("L01/01"; L12/30 is always the last day of the twelfth
// month, 除夕, whether it has 29 days or 30) and the day of the solar term
// 清明 (T05, the fifth term counted from 立春).
const laws = [
  {
    // 1949: 新年 1/1, 春节 (夏历正月初一至初三), 劳动节 5/1, 国庆纪念日 10/1-10/2.
    years: '1950-1998',
    text: '全国年节及纪念日放假办法, 1949',
    days: [['01/01', '元旦'], ['L01/01', '春节'], ['L01/02', '春节'], ['L01/03', '春节'],
      ['05/01', '劳动节'], ['10/01', '国庆节'], ['10/02', '国庆节']],
  },
  {
    // The revision of 18 September 1999 gave 国庆节 its third day at once,
    // and 劳动节 its second and third from 2000.
    years: '1999',
    text: 'the revision of 18 September 1999, in force at once',
    days: [['01/01', '元旦'], ['L01/01', '春节'], ['L01/02', '春节'], ['L01/03', '春节'],
      ['05/01', '劳动节'], ['10/01', '国庆节'], ['10/02', '国庆节'], ['10/03', '国庆节']],
  },
  {
    years: '2000-2007',
    text: 'the revision of 1999',
    days: [['01/01', '元旦'], ['L01/01', '春节'], ['L01/02', '春节'], ['L01/03', '春节'],
      ['05/01', '劳动节'], ['05/02', '劳动节'], ['05/03', '劳动节'],
      ['10/01', '国庆节'], ['10/02', '国庆节'], ['10/03', '国庆节']],
  },
  {
    // 春节 除夕、初一、初二; 清明、端午、中秋 one day each; 劳动节 5/1.
    years: '2008-2013',
    text: 'the revision of 14 December 2007, from 2008',
    days: [['01/01', '元旦'], ['L12/30', '春节'], ['L01/01', '春节'], ['L01/02', '春节'],
      ['T05', '清明'], ['05/01', '劳动节'], ['L05/05', '端午'], ['L08/15', '中秋'],
      ['10/01', '国庆节'], ['10/02', '国庆节'], ['10/03', '国庆节']],
  },
  {
    // 春节 初一、初二、初三.
    years: '2014-2024',
    text: 'the revision of 11 December 2013, from 2014',
    days: [['01/01', '元旦'], ['L01/01', '春节'], ['L01/02', '春节'], ['L01/03', '春节'],
      ['T05', '清明'], ['05/01', '劳动节'], ['L05/05', '端午'], ['L08/15', '中秋'],
      ['10/01', '国庆节'], ['10/02', '国庆节'], ['10/03', '国庆节']],
  },
  {
    // 春节 除夕 to 初三; 劳动节 5/1-5/2.
    years: '2025-2100',
    text: 'the revision of 10 November 2024, from 2025',
    days: [['01/01', '元旦'], ['L12/30', '春节'], ['L01/01', '春节'], ['L01/02', '春节'], ['L01/03', '春节'],
      ['T05', '清明'], ['05/01', '劳动节'], ['05/02', '劳动节'], ['L05/05', '端午'], ['L08/15', '中秋'],
      ['10/01', '国庆节'], ['10/02', '国庆节'], ['10/03', '国庆节']],
  },
];

function fail(message) {
  process.stderr.write(`generate.js: ${message}\n`);
  process.exit(1);
}

function pad(n) {
  return String(n).padStart(2, '0');
}

function nameOf(chinese, where) {
  const name = names[chinese];
  if (name === undefined) fail(`${where}: no name for "${chinese}"`);
  return name;
}

// The library names a day of the arrangement "English name,中文名,days";
// the day's names in both languages.
function arrangementNames(detail) {
  const parts = detail.name.split(',');
  if (parts.length !== 3) return null;
  const [english, chinese] = parts;
  if (!/^[\x20-\x7e]+$/.test(english) || !/^[\u4e00-\u9fff0-9]+$/.test(chinese))
    fail(`${detail.date}: unexpected name "${detail.name}"`);
  return nameOf(chinese, detail.date);
}

// The library's answer for a day, with the notices' days it leaves out.
function dayDetail(iso) {
  const detail = getDayDetail(iso);
  const mend = mends.find((m) => m.date === iso);
  if (mend === undefined) return detail;
  if (arrangementNames(detail) !== null || detail.work) fail(`${iso}: the library has the day now: drop its mend`);
  return { date: iso, work: false, name: `mend,${mend.name},1` };
}

function yearLines(year, language) {
  const lines = [];
  for (let t = Date.UTC(year, 0, 1); t < Date.UTC(year + 1, 0, 1); t += 86400000) {
    const day = new Date(t);
    const iso = `${year}-${pad(day.getUTCMonth() + 1)}-${pad(day.getUTCDate())}`;
    const detail = dayDetail(iso);
    if (detail.date !== iso) fail(`${iso}: the library answered for ${detail.date}`);
    const name = arrangementNames(detail);
    if (name === null) continue;
    const date = iso.replaceAll('-', '/');
    const weekend = day.getUTCDay() === 0 || day.getUTCDay() === 6;
    if (detail.work) {
      // A working day of the arrangement is always a weekend day made up for.
      if (!weekend) fail(`${iso}: a working day of the arrangement on a weekday`);
      lines.push(`${date}! ${workingDay[language](name[language])}`);
    } else {
      lines.push(`${date}* ${name[language]}`);
    }
  }
  return lines;
}

function lawLines(language) {
  const lines = [];
  for (const law of laws) {
    lines.push('', `# ${law.text}`);
    for (const [date, chinese] of law.days)
      lines.push(`Statutory: ${law.years} ${date}* ${nameOf(chinese, law.years)[language]}`);
  }
  return lines;
}

// The header, in the language of the names. It keeps its number of lines
// from one arrangement to the next, so that the days keep their line numbers.
function header(language, first, last) {
  const other = language === 'zh' ? 'holidays-cn-en.ini, in English' : 'holidays-cn.ini, in Chinese';
  const named = language === 'zh' ? 'in Chinese' : 'in English';
  return [
    `# China's official holiday arrangement, ${first} to ${last}, as the State Council`,
    '# announces it each year: "*" marks a day off, "!" a weekend day that is a',
    `# working day instead; the days are named ${named} (${other}).`,
    '# Read it with -r after the festival files. For a year outside Covers, from',
    '# 1950 to 2100, the statutory days of the holiday law then in force are the',
    '# days off ("Statutory:"): weekend swaps are announced year by year only, and',
    '# a warning says that the year has none. 2012/06/23, 端午 on a Saturday, is a',
    '# day off as the State Council\'s notice for 2012 (国办发明电〔2011〕45号) gives',
    '# it; chinese-days leaves it out.',
    `# Generated by tools/holidays_cn/generate.js from the npm package`,
    `# chinese-days ${libraryVersion} (MIT licence). Do not edit: regenerate it.`,
    `Covers: ${first}-${last}`,
  ];
}

function main() {
  const language = process.argv[2] ?? 'zh';
  if (!(language in workingDay)) fail(`no such language "${language}" (zh or en)`);
  const years = [];
  for (let year = firstYear; year <= lastYear; ++year) {
    const lines = yearLines(year, language);
    if (lines.length > 0) years.push({ year, lines });
  }
  if (years.length === 0) fail('the library has no arrangement for any year');
  for (let i = 1; i < years.length; ++i) {
    if (years[i].year !== years[i - 1].year + 1) fail(`no arrangement for ${years[i - 1].year + 1}`);
  }
  const first = years[0].year;
  const last = years[years.length - 1].year;
  const out = [...header(language, first, last), ...lawLines(language)];
  for (const { year, lines } of years) {
    out.push('', `# ${year}`, ...lines);
  }
  process.stdout.write(out.join('\n') + '\n');
}

main();
