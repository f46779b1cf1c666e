#!/usr/bin/env node
// The program's almanac against lunar-javascript (the npm package pinned in
// tools/lunar_javascript), every item of every day from 1841 to 2100:
//
//   node almanac_check.js ALMANAC_DAY_LIST [FIRST LAST]
//
// (1841-01-01 to 2100-12-31 unless given; the test runs four parts of the
// range side by side.) Prints the count of days on which each item agrees. Every item must agree
// on every day, but 宜 and 忌, where the traditions part: those must agree on
// 99 % of the days at least, and each day they differ must be listed, with
// its reason, in almanac_differences.tsv beside this script (and each listed
// day must still differ). Exits 77 (skipped) where the package is not
// installed (npm ci in tools/lunar_javascript).
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const modules = path.join(__dirname, '..', '..', 'tools', 'lunar_javascript', 'node_modules');
let lunar;
try {
    lunar = require(path.join(modules, 'lunar-javascript'));
} catch (e) {
    console.log('almanac_check: lunar-javascript is not installed (npm ci in tools/lunar_javascript): skipped');
    process.exit(77);
}
const { Solar } = lunar;

const items = [
    ['officer (getZhiXing)', (l) => l.getZhiXing()],
    ['spirit (getDayTianShen)', (l) => l.getDayTianShen()],
    ['spirit path (getDayTianShenType)', (l) => l.getDayTianShenType()],
    ['spirit luck (getDayTianShenLuck)', (l) => l.getDayTianShenLuck()],
    ['lodge (getXiu)', (l) => l.getXiu()],
    ['lodge luck (getXiuLuck)', (l) => l.getXiuLuck()],
    ['lodge animal (getAnimal)', (l) => l.getAnimal()],
    ['clash (getDayChongDesc)', (l) => l.getDayChongDesc()],
    ['sha (getDaySha)', (l) => l.getDaySha()],
    ['year na yin (getYearNaYin)', (l) => l.getYearNaYin()],
    ['month na yin (getMonthNaYin)', (l) => l.getMonthNaYin()],
    ['day na yin (getDayNaYin)', (l) => l.getDayNaYin()],
    ['peng zu stem (getPengZuGan)', (l) => l.getPengZuGan()],
    ['peng zu branch (getPengZuZhi)', (l) => l.getPengZuZhi()],
    ['fetus (getDayPositionTai)', (l) => l.getDayPositionTai()],
    ['joy (getDayPositionXiDesc)', (l) => l.getDayPositionXiDesc()],
    ['fortune (getDayPositionFuDesc)', (l) => l.getDayPositionFuDesc()],
    ['wealth (getDayPositionCaiDesc)', (l) => l.getDayPositionCaiDesc()],
    ['yang noble (getDayPositionYangGuiDesc)', (l) => l.getDayPositionYangGuiDesc()],
    ['yin noble (getDayPositionYinGuiDesc)', (l) => l.getDayPositionYinGuiDesc()],
    ['nine star (getDayNineStar)', (l) => l.getDayNineStar().toString()],
    ['good spirits (getDayJiShen)', (l) => l.getDayJiShen().join(' ')],
    ['bad spirits (getDayXiongSha)', (l) => l.getDayXiongSha().join(' ')],
    ['yi (getDayYi)', (l) => l.getDayYi().join(' ')],
    ['ji (getDayJi)', (l) => l.getDayJi().join(' ')],
];
const traditions = new Set(['yi (getDayYi)', 'ji (getDayJi)']);

const [program, first = '1841-01-01', last = '2100-12-31'] = process.argv.slice(2);
if (!program) {
    console.error('usage: almanac_check.js ALMANAC_DAY_LIST [FIRST LAST]');
    process.exit(2);
}
const listing = execFileSync(program, [first, last], { maxBuffer: 1 << 30, encoding: 'utf8' });

// Listed differences: DATE<TAB>ITEM<TAB>REASON, '#' lines are comments.
const listedFile = path.join(__dirname, 'almanac_differences.tsv');
const listed = new Map();
for (const [n, line] of fs.readFileSync(listedFile, 'utf8').split('\n').entries()) {
    if (line === '' || line.startsWith('#')) continue;
    const [date, item, reason] = line.split('\t');
    if (!reason) {
        console.error(`almanac_check: ${listedFile}:${n + 1}: a line is DATE, ITEM and REASON parted by tabs`);
        process.exit(1);
    }
    listed.set(`${date} ${item}`, reason);
}

const agreed = items.map(() => 0);
const faults = [];
let days = 0;
for (const line of listing.split('\n')) {
    if (line === '') continue;
    const fields = line.split('\t');
    const date = fields[0];
    const [y, m, d] = date.split('-').map(Number);
    const l = Solar.fromYmd(y, m, d).getLunar();
    days++;
    items.forEach(([name, get], i) => {
        const theirs = get(l);
        const ours = fields[i + 1];
        const key = `${date} ${name.split(' (')[0]}`;
        if (theirs === ours) {
            agreed[i]++;
            if (listed.has(key)) faults.push(`${date}: ${name}: listed as a difference but agrees`);
        } else if (traditions.has(name) && listed.has(key)) {
            // a difference of the traditions, listed with its reason
        } else {
            faults.push(`${date}: ${name}: ours "${ours}", lunar-javascript "${theirs}"`);
        }
    });
}
items.forEach(([name], i) => {
    const share = (100 * agreed[i] / days).toFixed(3);
    console.log(`${name}: ${agreed[i]} of ${days} days agree (${share} %)`);
    if (traditions.has(name) && agreed[i] < 0.99 * days) faults.push(`${name}: under 99 % of the days agree`);
});
for (const f of faults.slice(0, 40)) console.log(`almanac_check: ${f}`);
if (faults.length > 40) console.log(`almanac_check: … ${faults.length - 40} more`);
console.log(`${faults.length === 0 ? 1 : 0} passed, ${faults.length === 0 ? 0 : 1} failed`);
process.exit(faults.length === 0 ? 0 : 1);
