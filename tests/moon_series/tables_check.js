#!/usr/bin/env node
// src/sky/delta_t_table.h and src/sky/elp_mpp02_series.h are what
// tools/astronomia/generate.js writes, byte for byte. Exits 77 (skipped)
// where astronomia is not installed (npm ci in tools/astronomia).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const tool = path.join(__dirname, '..', '..', 'tools', 'astronomia');
if (!fs.existsSync(path.join(tool, 'node_modules', 'astronomia'))) {
    console.log('tables_check: astronomia is not installed (npm ci in tools/astronomia): skipped');
    process.exit(77);
}
const made = fs.mkdtempSync(path.join(os.tmpdir(), 'sky-tables-'));
execFileSync(process.execPath, [path.join(tool, 'generate.js'), made], { stdio: 'ignore' });
let failed = 0;
for (const name of ['delta_t_table.h', 'elp_mpp02_series.h']) {
    const committed = path.join(__dirname, '..', '..', 'src', 'sky', name);
    if (!fs.readFileSync(path.join(made, name)).equals(fs.readFileSync(committed))) {
        console.log(`tables_check: ${committed} is not what tools/astronomia/generate.js writes: run it`);
        ++failed;
    }
}
fs.rmSync(made, { recursive: true });
console.log(`${2 - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
