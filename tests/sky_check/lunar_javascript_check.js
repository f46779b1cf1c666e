#!/usr/bin/env node
// The computed instants against lunar-javascript 1.7.7's accurate solution
// (ShouXingUtil: the Moon's longitude from its full series, the Sun's from
// its own), an independent computation that keeps within a second or two of
// JPL's ephemerides.
//
//   lunar_javascript_check.js SKY_INSTANTS
//
// - Every new moon, first quarter, full moon and last quarter of 1841-2100 in
//   Terrestrial Time: the package finds each again from its elongation
//   (msaLon, its full series); at most 2.5 s apart, and 0.8 s root mean
//   square.
// - Every solar term and phase of 2000-2026 in Universal Time, where Delta T
//   is measured: at most 3 s apart (the package's own Delta T, and saLon
//   for the Sun). The package's own share of that is up to some 2.7 s: its
//   nutation keeps ten terms (0.08" in the Sun, 2 s, in 2007 and 2024), and
//   its Delta T, cubics over four years, leaves the measured values by up to
//   2.3 s late in 2019 and 1.8 s late in 2023. The largest difference in
//   Delta T is printed beside.
// The largest difference of each decade is printed. Exits 77 (skipped)
// where the package is not installed (npm ci in tools/lunar_javascript).
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const modules = path.join(__dirname, '..', '..', 'tools', 'lunar_javascript', 'node_modules');
if (!fs.existsSync(path.join(modules, 'lunar-javascript'))) {
    console.log('lunar_javascript_check: lunar-javascript is not installed (npm ci in tools/lunar_javascript): skipped');
    process.exit(77);
}
const { ShouXingUtil: S } = require(path.join(modules, 'lunar-javascript'));

const J2000 = 2451545.0;
const DAYS_A_CENTURY = 36525;
const TWO_PI = 2 * Math.PI;
const PHASE_LIMIT = 2.5;
const PHASE_RMS_LIMIT = 0.8;
const UT_LIMIT = 3.0;
const UT_YEARS = [2000, 2026];

// The instant, TT days from J2000, at which `longitude` (a function of TT
// centuries) reaches `target` (radians, any turn): the turn is that of the
// longitude at our instant.
function sameTurn(target, longitudeThen) {
    return target + TWO_PI * Math.round((longitudeThen - target) / TWO_PI);
}

// The package's own solvers (msaLonT, saLonT) stop after a fixed number of
// steps, the last taken from a guess of its short series, which leaves up
// to a few seconds; here its full series are followed to the root, by
// Newton's steps at the package's mean rates (mv, ev).
function root(longitude, rate, target, t) {
    for (let i = 0; i < 10; ++i) {
        const step = (target - longitude(t)) / rate(t);
        t += step;
        if (Math.abs(step) < 1e-12) break;
    }
    return t;
}

function phaseInstant(kind, ttDays) {
    const t = ttDays / DAYS_A_CENTURY;
    const elongation = (c) => S.msaLon(c, -1, -1);
    const w = sameTurn(kind * Math.PI / 2, elongation(t));
    return root(elongation, (c) => S.mv(c) - S.ev(c), w, S.msaLonT(w)) * DAYS_A_CENTURY;
}

function termInstant(longitudeDegrees, ttDays) {
    const t = ttDays / DAYS_A_CENTURY;
    const longitude = (c) => S.saLon(c, -1);
    const w = sameTurn(longitudeDegrees * Math.PI / 180, longitude(t));
    return root(longitude, (c) => S.ev(c), w, S.saLonT(w)) * DAYS_A_CENTURY;
}

// Beside each TT instant, UT by the package's Delta T (dtT takes and gives days).
const utOf = (ttDays) => ttDays - S.dtT(ttDays);

function decadeTable(title, rows) {
    const decades = new Map();
    for (const r of rows) {
        const decade = Math.floor(r.year / 10) * 10;
        const d = decades.get(decade);
        if (!d || Math.abs(r.seconds) > Math.abs(d.seconds)) decades.set(decade, r);
    }
    console.log(title);
    for (const [decade, r] of [...decades].sort((a, b) => a[0] - b[0])) {
        console.log(`  ${decade}s  ${r.seconds >= 0 ? '+' : ''}${r.seconds.toFixed(2)} s  (${r.what}, JD ${r.jd.toFixed(5)})`);
    }
}

function main() {
    const tool = process.argv[2];
    if (!tool) { console.error('usage: lunar_javascript_check.js SKY_INSTANTS'); process.exit(2); }
    const out = execFileSync(tool, ['1841', '2100'], { encoding: 'utf8', maxBuffer: 1 << 26 });
    const phaseNames = ['new moon', 'first quarter', 'full moon', 'last quarter'];
    const phases = [];
    const ut = [];
    const deltaT = [];
    for (const line of out.split('\n')) {
        const f = line.split(' ');
        if (f[0] === 'phase') {
            const kind = +f[1];
            const tt = +f[2] - J2000;
            const theirs = phaseInstant(kind, tt);
            const year = 2000 + tt / 365.25;
            const what = phaseNames[kind];
            phases.push({ year, what, jd: +f[2], seconds: (tt - theirs) * 86400 });
            if (year >= UT_YEARS[0] && year < UT_YEARS[1] + 1) {
                ut.push({ year, what, jd: +f[3], seconds: (+f[3] - J2000 - utOf(theirs)) * 86400 });
            }
        } else if (f[0] === 'term') {
            const year = +f[1];
            if (year < UT_YEARS[0] || year > UT_YEARS[1]) continue;
            const term = (2 * ((+f[2] + 10) % 12) + 1) + +f[3];
            const longitude = (300 + 15 * term) % 360;
            const tt = +f[4] - J2000;
            const theirs = termInstant(longitude, tt);
            ut.push({ year, what: `term at ${longitude} degrees`, jd: +f[5], seconds: (+f[5] - J2000 - utOf(theirs)) * 86400 });
            deltaT.push({ year, what: 'Delta T, ours less the package\'s', jd: +f[5], seconds: (tt - (+f[5] - J2000) - S.dtT(tt)) * 86400 });
        }
    }
    if (phases.length < 12000) { console.log(`lunar_javascript_check: only ${phases.length} phases from ${tool}`); process.exit(1); }
    decadeTable('phases 1841-2100, ours less lunar-javascript in TT, the largest of each decade:', phases);
    decadeTable(`terms and phases ${UT_YEARS[0]}-${UT_YEARS[1]}, ours less lunar-javascript in UT:`, ut);
    decadeTable(`Delta T at the terms of ${UT_YEARS[0]}-${UT_YEARS[1]}, ours (measured) less the package's:`, deltaT);
    const largest = Math.max(...phases.map((p) => Math.abs(p.seconds)));
    const rms = Math.sqrt(phases.reduce((s, p) => s + p.seconds * p.seconds, 0) / phases.length);
    const largestUt = Math.max(...ut.map((p) => Math.abs(p.seconds)));
    console.log(`${phases.length} phases: largest ${largest.toFixed(2)} s (limit ${PHASE_LIMIT}), rms ${rms.toFixed(3)} s (limit ${PHASE_RMS_LIMIT})`);
    console.log(`${ut.length} instants of ${UT_YEARS[0]}-${UT_YEARS[1]} in UT: largest ${largestUt.toFixed(2)} s (limit ${UT_LIMIT})`);
    const checks = [largest <= PHASE_LIMIT, rms < PHASE_RMS_LIMIT, largestUt <= UT_LIMIT];
    const passed = checks.filter(Boolean).length;
    console.log(`${passed} passed, ${checks.length - passed} failed`);
    process.exit(passed === checks.length ? 0 : 1);
}

main();
