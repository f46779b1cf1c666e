#!/usr/bin/env node
// src/almanac/almanac_word_tables.h is what tools/lunar_javascript/generate.js
// writes, byte for byte. Exits 77 (skipped) where lunar-javascript is not
// installed (npm ci in tools/lunar_javascript).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const tool = path.join(__dirname, '..', '..', 'tools', 'lunar_javascript');
if (!fs.existsSync(path.join(tool, 'node_modules', 'lunar-javascript'))) {
    console.log('tables_check: lunar-javascript is not installed (npm ci in tools/lunar_javascript): skipped');
    process.exit(77);
}
const made = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'almanac-')), 'almanac_word_tables.h');
execFileSync(process.execPath, [path.join(tool, 'generate.js'), made], { stdio: 'ignore' });
const committed = path.join(__dirname, '..', '..', 'src', 'almanac', 'almanac_word_tables.h');
const same = fs.readFileSync(made).equals(fs.readFileSync(committed));
fs.rmSync(path.dirname(made), { recursive: true });
if (!same) console.log(`tables_check: ${committed} is not what tools/lunar_javascript/generate.js writes: run it`);
console.log(same ? '1 passed, 0 failed' : '0 passed, 1 failed');
process.exit(same ? 0 : 1);
