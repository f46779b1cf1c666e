#!/usr/bin/env node
// Checks the days counted from the solar terms and the pillars of Ba Zi
// practice against lunar-javascript (the version tools/lunar_javascript pins), on
// every day of 1841-2100:
//
//   node lunar_check.js path/to/term_day_list
//
// Per item: the 伏 (getFu), the nine (getShuJiu), 春社 秋社 寒食
// (getOtherFestivals), the pentad (getHou, getWuHou), and the year, month
// and day pillars at the day's start (getYearInGanZhiExact,
// getMonthInGanZhiExact at 00:00, and getDayInGanZhiExact2 at 00:00 and
// getDayInGanZhiExact at 23:00 the evening before). It prints the agreements
// per item. A difference is allowed only where differences.tsv lists it with
// its reason, and a listed difference that no longer differs fails too.
// 入梅 and 出梅 are not in the package: their days are checked here against
// the rule, from the package's own term days and day pillars.
// Without the package installed (npm ci in tools/lunar_javascript) the check is
// skipped (status 77).
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");

const source = path.resolve(__dirname, "..", "..");
let lunar;
try {
    lunar = require(path.join(source, "tools", "lunar_javascript", "node_modules", "lunar-javascript"));
} catch (e) {
    console.log("lunar-javascript is not installed (npm ci in tools/lunar_javascript): skipped");
    process.exit(77);
}
const { Solar } = lunar;

const first = process.env.LUNAR_CHECK_FIRST || "1841-01-01";
const last = process.env.LUNAR_CHECK_LAST || "2100-12-31";
const output = execFileSync(process.argv[2], [first, last], { maxBuffer: 1 << 30 }).toString();

// The listed differences: "DATE<TAB>ITEM<TAB>REASON".
const listed = new Map();
for (const line of fs.readFileSync(path.join(__dirname, "differences.tsv"), "utf8").split("\n")) {
    if (line === "" || line.startsWith("#")) continue;
    const [date, item, reason] = line.split("\t");
    if (!reason) throw new Error(`differences.tsv: ${line}: a date, an item and a reason`);
    listed.set(`${date} ${item}`, reason);
}

const items = ["fu", "nine", "altar and cold food", "plum rains", "pentad", "pillars midnight", "pillars 23"];
const agree = Object.fromEntries(items.map((i) => [i, 0]));
const failures = [];
const seen = new Set();
let days = 0;

function compare(date, item, ours, theirs) {
    const key = `${date} ${item}`;
    if (ours === theirs) {
        agree[item]++;
        if (listed.has(key)) failures.push(`${key}: listed as a difference but both give ${ours}`);
        return;
    }
    seen.add(key);
    if (!listed.has(key)) failures.push(`${key}: moonleaf ${ours}, lunar-javascript ${theirs}`);
}

const ymdOf = (s) => s.toYmd();
// The package's term days, by year and name.
const termDays = new Map();
function termDay(year, name) {
    const key = `${year} ${name}`;
    if (!termDays.has(key)) {
        const table = Solar.fromYmd(year, 7, 1).getLunar().getJieQiTable();
        for (const [n, s] of Object.entries(table)) if (s.getYear() === year) termDays.set(`${year} ${n}`, s);
    }
    return termDays.get(key);
}
// The first day from the term's day (itself counted) whose stem or branch is as given.
function firstFrom(solar, test) {
    let d = Solar.fromYmd(solar.getYear(), solar.getMonth(), solar.getDay());
    while (!test(d.getLunar())) d = d.next(1);
    return d.toYmd();
}

for (const line of output.split("\n")) {
    if (line === "") continue;
    const [date, , fu, nine, mark, pentad, midnight, h23] = line.split("\t");
    days++;
    const [y, m, d] = date.split("-").map(Number);
    const l = Solar.fromYmd(y, m, d).getLunar();
    const f = l.getFu();
    compare(date, "fu", fu, f ? f.toFullString() : "-");
    const s = l.getShuJiu();
    compare(date, "nine", nine, s ? s.toFullString() : "-");
    const others = l.getOtherFestivals().filter((n) => n === "春社" || n === "秋社" || n === "寒食节");
    compare(date, "altar and cold food", ["春社", "秋社", "寒食"].includes(mark) ? mark : "-",
            others.length ? others[0].replace("寒食节", "寒食") : "-");
    let plum = "-";
    if (m === 6 && date === firstFrom(termDay(y, "芒种"), (x) => x.getDayGan() === "丙")) plum = "入梅";
    if (m === 7 && date === firstFrom(termDay(y, "小暑"), (x) => x.getDayZhi() === "未")) plum = "出梅";
    compare(date, "plum rains", ["入梅", "出梅"].includes(mark) ? mark : "-", plum);
    compare(date, "pentad", pentad, `${l.getHou()} ${l.getWuHou()}`);
    const at0 = Solar.fromYmdHms(y, m, d, 0, 0, 0).getLunar();
    compare(date, "pillars midnight", midnight,
            `${at0.getYearInGanZhiExact()} ${at0.getMonthInGanZhiExact()} ${at0.getDayInGanZhiExact2()}`);
    const eve = Solar.fromYmdHms(y, m, d, 0, 0, 0).next(-1);
    const at23 = Solar.fromYmdHms(eve.getYear(), eve.getMonth(), eve.getDay(), 23, 0, 0).getLunar();
    compare(date, "pillars 23", h23,
            `${at23.getYearInGanZhiExact()} ${at23.getMonthInGanZhiExact()} ${at23.getDayInGanZhiExact()}`);
}

for (const item of items) console.log(`${item}: ${agree[item]} of ${days} days agree`);
console.log(`${seen.size} differences, each listed in differences.tsv with its reason`);
if (first === "1841-01-01" && last === "2100-12-31")
    for (const key of listed.keys()) if (!seen.has(key) && !failures.some((f) => f.startsWith(key)))
        failures.push(`${key}: listed but not found`);
for (const f of failures) console.log(`FAIL ${f}`);
process.exit(failures.length ? 1 : 0);
