// The account-recovery page in headless Chromium: open the link from the outbox mail, set a new
// password, sign in with it over the API; a used or an expired link shows a clear message.
// Usage: node reset-page.test.mjs /path/to/orvana-backend
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';
import { chromium } from 'playwright-core';

const backend = process.argv[2];
const results = { passed: 0, failed: 0 };
const children = [];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  return null;
}

function startBackend(extraArgs) {
  const dir = mkdtempSync(join(tmpdir(), 'orvana-browser-'));
  const child = spawn(backend, ['--listen', '127.0.0.1:0', '--db', join(dir, 'db.sqlite'), '--title-id', 'WEB',
    '--outbox', join(dir, 'outbox'), '--client-rate-limit', '0', ...extraArgs], { stdio: ['ignore', 'ignore', 'pipe'] });
  children.push({ child, dir });
  return new Promise((resolve, reject) => {
    let log = '';
    child.stderr.on('data', (chunk) => {
      log += chunk;
      const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(log);
      if (m) resolve({ base: m[1], outbox: join(dir, 'outbox') });
    });
    child.on('exit', (code) => reject(new Error(`backend exited with ${code}: ${log}`)));
  });
}

async function call(base, path, body) {
  const res = await fetch(base + path, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  });
  return res.json();
}

async function mailLink(outbox) {
  for (let i = 0; i < 100; i++) {
    const mails = existsSync(outbox) ? readdirSync(outbox).filter((f) => f.endsWith('.eml')) : [];
    if (mails.length) {
      const text = readFileSync(join(outbox, mails[0]), 'utf8');
      const m = /(http:\/\/\S+\/Account\/ResetPassword\?token=[A-Za-z0-9_-]+)/.exec(text);
      if (m) return m[1];
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('no recovery mail arrived');
}

function check(name, ok, detail = '') {
  if (ok) results.passed++;
  else results.failed++;
  console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${ok ? '' : ' ' + detail}`);
}

async function registerAndAskForReset(server, email) {
  const reg = await call(server.base, '/Client/RegisterPlayFabUser', {
    TitleId: 'WEB', Email: email, Password: 'old-secret', DisplayName: 'Browser User', RequireBothUsernameAndEmail: false,
  });
  if (reg.code !== 200) throw new Error('registration failed: ' + JSON.stringify(reg));
  const sent = await call(server.base, '/Client/SendAccountRecoveryEmail', { TitleId: 'WEB', Email: email });
  if (sent.code !== 200) throw new Error('recovery failed: ' + JSON.stringify(sent));
  return mailLink(server.outbox);
}

async function main() {
  const executablePath = findChromium();
  const browser = await chromium.launch({
    executablePath, headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const server = await startBackend([]);
    const link = await registerAndAskForReset(server, 'reader@school.test');
    const page = await browser.newPage();

    await page.goto(link);
    await page.fill('#password', 'new-secret-1');
    await page.fill('#confirm', 'something-else');
    await page.click('#submit');
    check('differing passwords are refused on the page', (await page.textContent('#error'))?.includes('differ'));

    await page.fill('#password', 'new-secret-1');
    await page.fill('#confirm', 'new-secret-1');
    await page.click('#submit');
    await page.waitForSelector('#done');
    check('the page confirms the change', (await page.textContent('#done')).includes('changed'));

    const login = await call(server.base, '/Client/LoginWithEmailAddress',
      { TitleId: 'WEB', Email: 'reader@school.test', Password: 'new-secret-1' });
    check('sign-in with the new password works', login.code === 200, JSON.stringify(login));
    const old = await call(server.base, '/Client/LoginWithEmailAddress',
      { TitleId: 'WEB', Email: 'reader@school.test', Password: 'old-secret' });
    check('the old password no longer works', old.error === 'InvalidEmailOrPassword', JSON.stringify(old));

    await page.goto(link);
    const used = await page.textContent('main');
    check('a used link shows a clear message', (await page.$('#invalid')) && used.includes('used already'), used);

    const shortLived = await startBackend(['--reset-token-lifetime', '1']);
    const expiring = await registerAndAskForReset(shortLived, 'late@school.test');
    await new Promise((r) => setTimeout(r, 1500));
    await page.goto(expiring);
    const expired = await page.textContent('main');
    check('an expired link shows a clear message', (await page.$('#invalid')) && expired.includes('expired'), expired);
  } finally {
    await browser.close();
  }
}

try {
  await main();
} catch (e) {
  results.failed++;
  console.log('FAILED - ' + (e.stack || e));
} finally {
  for (const { child, dir } of children) {
    child.kill('SIGTERM');
    await new Promise((r) => (child.exitCode !== null ? r() : child.on('exit', r)));
    rmSync(dir, { recursive: true, force: true });
  }
}
console.log(`${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed ? 1 : 0);
