// The built page served on the loopback and Debian's Chromium driven by puppeteer-core, for the
// tests of the page. Needs MORVANE_PAGE (the built page folder).
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const pageDir = process.env.MORVANE_PAGE;

function onPath(name) {
    for (const dir of (process.env.PATH || '').split(delimiter))
        if (existsSync(join(dir, name)))
            return join(dir, name);
    throw new Error(`${name} is not on PATH`);
}

// python3's static server on a free port of the loopback, as scripts/web serves the page.
function serve() {
    return new Promise((resolve, reject) => {
        const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                         '--directory', pageDir], { stdio: ['ignore', 'pipe', 'pipe'] });
        server.on('error', reject);
        server.stdout.on('data', data => {
            const port = /port (\d+)/.exec(String(data));
            if (port)
                resolve({ server, address: `http://127.0.0.1:${port[1]}/` });
        });
    });
}

// { address, browser, scratch, close() }: a server and a browser with a profile of its own.
export async function start() {
    const scratch = mkdtempSync(join(tmpdir(), 'morvane-page-'));
    const { server, address } = await serve();
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync',
                  `--user-data-dir=${join(scratch, 'profile')}`];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: onPath('chromium'), headless: true, args });
    return {
        address, browser, scratch,
        async close() {
            await browser.close();
            server.kill();
            rmSync(scratch, { recursive: true, force: true });
        },
    };
}

// A tab that starts as a first visit would: copies of unsaved transcripts that earlier tests'
// pages left behind are forgotten before the page looks for them.
export async function newVisitor(browser) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
        for (const key of Object.keys(localStorage))
            if (key.startsWith('morvane-unsaved-'))
                localStorage.removeItem(key);
    });
    return page;
}

// A new tab at url, once the page says it is ready; errors of the page fail the test.
export async function openAt(browser, url, width = 1280, height = 800) {
    const page = await newVisitor(browser);
    await page.setViewport({ width, height });
    const errors = [];
    page.on('pageerror', error => errors.push(error));
    page.errors = errors;
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]');
    return page;
}
