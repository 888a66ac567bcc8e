// A QXWEB for the tests: started on a free loopback port in a fresh working directory that
// QXSETUP prepared, with its own folder for the jobs; stopped, and its folders removed, after.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export const bin = process.env.QX_BIN;
if (!bin) throw new Error('QX_BIN names the folder of the built programs');

export function program(name) {
  return path.join(bin, name);
}

export function preparedDirectory(tag) {
  const dir = mkdtempSync(path.join(tmpdir(), `qxweb-test-${tag}-`));
  const setup = spawnSync(program('QXSETUP'), [dir], { encoding: 'utf8' });
  if (setup.status !== 0) throw new Error(`QXSETUP: ${setup.stderr}`);
  return dir;
}

// fileSizeKb: the largest file the server and its programs may write, as a full disk would.
export async function startServer(tag, extra = [], fileSizeKb = 0) {
  const base = mkdtempSync(path.join(tmpdir(), `qxweb-${tag}-`));
  const work = preparedDirectory(tag);
  const args = ['--dir', work, '--runs', path.join(base, 'runs'), '--cache', path.join(base, 'cache'), ...extra];
  const child = fileSizeKb > 0
    ? spawn('/bin/bash', ['-c', `ulimit -f ${fileSizeKb} && exec "$0" "$@"`, program('QXWEB'), ...args], { stdio: ['ignore', 'pipe', 'pipe'] })
    : spawn(program('QXWEB'), args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (d) => { errors += d; });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /the page is at (http:\/\/\S+\/)/.exec(out);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`QXWEB ended with ${code}: ${errors}`)));
  });
  return {
    url,
    work,
    base,
    errors: () => errors,
    async stop() {
      const ended = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
      child.kill('SIGTERM');
      const end = await ended;
      rmSync(work, { recursive: true, force: true });
      rmSync(base, { recursive: true, force: true });
      return end;
    },
  };
}
