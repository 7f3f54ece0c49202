// What the browser checks share: the pass/fail tally with its closing
// "N passed, N failed" line, the Chromium to drive, and the site served by
// tools/web/serve.py on a free port of 127.0.0.1.
import { execFileSync, spawn } from 'node:child_process';
import path from 'node:path';

const HERE = path.dirname(new URL(import.meta.url).pathname);
let passed = 0, failed = 0;

export function check(ok, what, detail = '') {
  if (ok) { passed++; console.log(`ok: ${what}`); }
  else { failed++; console.log(`FAIL: ${what}${detail ? ' (' + detail + ')' : ''}`); }
  return ok;
}

/** Prints the closing line (with a label before it, if given) and gives the exit code. */
export function summary(label = '') {
  console.log(`${label ? label + ': ' : ''}${passed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

export function chromiumPath() {
  if (process.env.QM_CHROMIUM) return process.env.QM_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (apt-get install chromium, or set QM_CHROMIUM)');
  }
}

// The flags every check starts Chromium with: software drawing, no
// background traffic of the browser's own.
const BASE_ARGS = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

/** Chromium's launch options; `extra.args` join the shared flags, the rest of `extra` is merged in. */
export function launchOptions(extra = {}) {
  const { args = [], ...rest } = extra;
  return {
    executablePath: chromiumPath(),
    headless: true,
    // Chromium's sandbox cannot run as root; anyone else keeps it.
    chromiumSandbox: process.getuid() !== 0,
    args: [...BASE_ARGS, ...args],
    ...rest,
  };
}

/** The port a serve.py just started names on its standard output; rejects if it stops first. */
export function serverPort(child) {
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error('the web server stopped (' + code + ')')));
  });
}

/** Serves `site` until `stop()`; `url` ends with a slash, `origin` has none. */
export async function serveSite(site) {
  const child = spawn('python3', [path.join(HERE, '../../tools/web/serve.py'), '--port', '0', site],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await serverPort(child);
  const origin = `http://127.0.0.1:${port}`;
  return { child, origin, url: origin + '/', stop: () => new Promise((resolve) => { child.on('exit', resolve); child.kill(); }) };
}
