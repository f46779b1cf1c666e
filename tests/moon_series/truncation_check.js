#!/usr/bin/env node
// The Moon's series as the program carries them leave out only terms that
// move no phase of 1841-2100 by 0.1 s: writes the left-out terms with
// tools/astronomia/generate.js --dropped and has MOON_TRUNCATION measure
// them. Exits 77 (skipped) where astronomia is not installed (npm ci in
// tools/astronomia).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync, spawnSync } = require('child_process');

const tool = path.join(__dirname, '..', '..', 'tools', 'astronomia');
if (!fs.existsSync(path.join(tool, 'node_modules', 'astronomia'))) {
    console.log('truncation_check: astronomia is not installed (npm ci in tools/astronomia): skipped');
    process.exit(77);
}
const directory = fs.mkdtempSync(path.join(os.tmpdir(), 'moon-'));
const dropped = path.join(directory, 'dropped.txt');
execFileSync(process.execPath, [path.join(tool, 'generate.js'), '--dropped', dropped], { stdio: 'inherit' });
const run = spawnSync(process.argv[2], [dropped], { stdio: 'inherit' });
fs.rmSync(directory, { recursive: true });
process.exit(run.status === null ? 1 : run.status);
