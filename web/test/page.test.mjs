// The page in headless Chromium: keys clicked and typed, Save's downloaded bytes against the
// native morvane-keys, Open, the print style sheet, the face at a desktop and two phone widths.
// Measures page weight (held under its budget), first paint and a click with 10,000 lines in
// the transcript, and prints the medians (the times are reported, not asserted).
// Needs MORVANE_PAGE (the built page folder), MORVANE_NODE_MODULE (the engine for Node, for
// its key table), MORVANE_KEYS (native morvane-keys) and MORVANE_SCREENSHOTS (a folder for the
// pictures).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { faceProblems, newVisitor, start, until } from './harness.mjs';

const native = process.env.MORVANE_KEYS;
const shots = process.env.MORVANE_SCREENSHOTS;
const M = await createRequire(import.meta.url)(process.env.MORVANE_NODE_MODULE)();
const keyboardOf = new Map(M.keys().map(k => [k.caption || k.control, k.keyboard]));
let env;
let scratch;
let address;
let browser;

const nativeBytes = keys => execFileSync(native, keys.split(' '));
const boxText = bytes => bytes.toString('latin1').replace(/\r\n/g, '\n');

before(async () => {
    env = await start();
    ({ scratch, address, browser } = env);
});

after(async () => { await env?.close(); });

async function openPage(width = 1280, height = 800) {
    const page = await newVisitor(browser);
    await page.setViewport({ width, height });
    page.on('pageerror', error => { throw error; });
    await page.goto(address);
    await page.waitForSelector('body[data-ready="true"]');
    return page;
}

// The button whose text is the caption, as a user finds it.
async function clickKeys(page, captions) {
    for (const caption of captions.split(' ')) {
        const clicked = await page.evaluate(text => {
            const button = [...document.querySelectorAll('#face button')]
                .find(b => b.textContent === text);
            button?.click();
            return !!button;
        }, caption);
        assert.ok(clicked, `no key ${caption}`);
    }
}

const transcript = page => page.$eval('#transcript', box => box.value);
const displayLines = page => page.$$eval('#display1, #display2, #display3', o => o.map(e => e.value));

// The file Save downloads, read once the browser says the download is complete: the file of its
// name can appear, empty, before the bytes are in it.
async function save(page) {
    const folder = mkdtempSync(join(scratch, 'download-'));
    const cdp = await page.createCDPSession();
    let completed = null;
    cdp.on('Browser.downloadProgress', event => {
        if (event.state === 'completed')
            completed = event.guid;
    });
    await cdp.send('Browser.setDownloadBehavior',
                   { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
    await page.click('[data-control="BitBtn3"]');
    await until(() => completed !== null, 'the download of Save');
    return readFileSync(join(folder, completed));
}

test('clicking 0 4 7 PF SC writes what the desktop writes, and Save downloads its bytes', async () => {
    const page = await openPage();
    await clickKeys(page, '0 4 7 PF SC IM');
    assert.equal(await transcript(page), boxText(nativeBytes('0 4 7 PF SC IM')).replace(/\x97/g, '—'));
    const saved = await save(page);
    assert.ok(saved.equals(Buffer.concat([nativeBytes('0 4 7 PF SC IM'), Buffer.from('\r\n')])),
              'the saved file is the desktop\'s bytes, the matrices\' em dashes as 0x97');
    await page.close();
});

test('a key\'s lines go in at the caret but never split a line', async () => {
    const page = await openPage();
    await page.$eval('#transcript', box => {
        box.value = 'first\nsecret';
        box.setSelectionRange(2, 2);
    });
    await clickKeys(page, '0 4 7 PF');
    assert.equal(await transcript(page), `first\n\n${boxText(nativeBytes('0 4 7 PF'))}secret`);
    await page.$eval('#transcript', box => box.setSelectionRange(box.value.length - 3, box.value.length - 3));
    await clickKeys(page, 'iV');
    assert.ok((await transcript(page)).endsWith('secret\n  iV: 001110\n'), 'the last line gets its end first');
    await page.close();
});

test('every key is a button with its caption and its hint and shortcut as title', async () => {
    const page = await openPage();
    const keys = await page.$$eval('#face button', bs => bs.map(b => [b.textContent, b.title]));
    for (const [caption, title] of [['PF', 'prime form (F)'], ['0', 'C (0)'],
                                    ['SC', 'set class (Alt+Shift+D)'], ['', 'open file (Ctrl+O)'],
                                    ['', 'scroll left (Alt+Shift+Home)'], ['', 'clear all']])
        assert.ok(keys.some(([c, t]) => c === caption && t === title), `${caption}: ${title}`);
    assert.ok(keys.every(([, t]) => t.length > 0), 'every button has a title');
    assert.ok(keys.every(([, t]) => t === t.trim()), 'no title has blanks around it');
    assert.equal(await page.$eval('#title', h => h.textContent), 'Output', 'as the desktop titles it');
    await page.close();
});

// How a user types a key's keyboard text ("F", "Return", "Alt+Shift+S", "Alt+Shift+Home").
async function typeKey(page, text) {
    const named = { Return: 'Enter', Backspace: 'Backspace' }[text];
    const chord = /^Alt\+Shift\+(.+)$/.exec(text);
    if (named)
        await page.keyboard.press(named);
    else if (chord) {
        await page.keyboard.down('Alt');
        await page.keyboard.down('Shift');
        await page.keyboard.press(chord[1].length === 1 ? `Key${chord[1]}` : chord[1]);
        await page.keyboard.up('Shift');
        await page.keyboard.up('Alt');
    } else
        await page.keyboard.type(text);
}

// A paste of text, as the browser sends it.
const paste = (page, text) => page.evaluate(t => {
    const event = new ClipboardEvent('paste', { clipboardData: new DataTransfer(), bubbles: true });
    event.clipboardData.setData('text/plain', t);
    document.body.dispatchEvent(event);
}, text);

const pageState = async page => ({ transcript: await transcript(page), display: await displayLines(page) });

test('typing 0 4 7 PF SC gives what clicking gives; Escape clears the processor window', async () => {
    const page = await openPage();
    for (const caption of ['0', '4', '7', 'PF', 'SC'])
        await typeKey(page, keyboardOf.get(caption));
    assert.equal(await transcript(page), boxText(nativeBytes('0 4 7 PF SC')));
    await page.keyboard.press('Escape');
    assert.deepEqual(await displayLines(page), ['', '', '']);
    // In the transcript, typing edits it.
    await page.focus('#transcript');
    await page.keyboard.type('7');
    assert.ok((await transcript(page)).endsWith('7'));
    assert.deepEqual(await displayLines(page), ['', '', '']);
    await page.close();
});

test('a clicked key keeps no focus: blanks typed after it press nothing, Return completes', async () => {
    const page = await openPage();
    const four = await page.evaluateHandle(() =>
        [...document.querySelectorAll('#face button')].find(b => b.textContent === '4'));
    await four.click(); // with the mouse, as a user clicks
    await page.keyboard.type(' 7 ');
    assert.equal((await displayLines(page))[0], ' 4 7');
    assert.notEqual(await page.evaluate(() => document.activeElement?.tagName), 'BUTTON');
    await page.keyboard.press('Enter');
    assert.equal(await transcript(page), boxText(nativeBytes('4 7 Enter')));
    await page.close();
});

// Clear ▸ All, its question about unsaved changes answered Discard.
async function clearAll(page) {
    await page.click('[data-control="BitBtn10"]');
    if (await page.$('#question[open]'))
        await page.click('#question button[value="discard"]');
    await page.waitForFunction(() => document.getElementById('transcript').value === '');
}

test('every key the keyboard reaches presses what its button presses', async () => {
    const page = await openPage();
    const differ = [];
    for (const key of M.keys().filter(k => k.keyboard)) {
        await clearAll(page);
        await clickKeys(page, '0 4 7');
        await page.click(`[data-control="${key.control}"]`);
        const clicked = await pageState(page);
        await clearAll(page);
        await page.evaluate(() => document.activeElement?.blur());
        for (const text of ['0', '4', '7', key.keyboard])
            await typeKey(page, text);
        if (JSON.stringify(await pageState(page)) !== JSON.stringify(clicked))
            differ.push(`${key.caption || key.control} (${key.keyboard})`);
    }
    assert.deepEqual(differ, []);
    await page.close();
});

test('Paste keys in the pitch classes of the text; a text without them says why', async () => {
    const page = await openPage();
    await paste(page, '{0, 4, 7}');
    assert.equal((await displayLines(page))[0], ' 0 4 7');
    await paste(page, '04te');
    assert.equal((await displayLines(page))[0], ' 0 4 7 0 4 10 11');
    await paste(page, 'no set here');
    assert.equal((await displayLines(page))[0], ' 0 4 7 0 4 10 11', 'no key pressed');
    assert.notEqual(await page.$eval('#status', p => p.textContent), '');
    await page.close();
});

// One set, written in each notation the reader takes, keys what clicking 0 4 7 keys and says
// how it was read; a refused text keys nothing and says why.
test('Paste reads every notation as the desktop does and shows how it read it', async () => {
    const clickedPage = await openPage();
    await clickKeys(clickedPage, '0 4 7');
    const clicked = await pageState(clickedPage);
    await clickedPage.close();
    const cases = [
        ['0 4 7', 'read as pitch classes: 0 4 7 → 0 4 7'],
        ['Original:  {0, 4, 7}', 'read as pitch classes: 0 4 7 → 0 4 7'],
        ['047', 'read as one pitch class per character: 047 → 0 4 7'],
        ['C E G', 'read as note names: C E G → 0 4 7'],
        ['3-11B', 'read as Forte name: 3-11B → 0 4 7'],
    ];
    for (const [text, account] of cases) {
        const page = await openPage();
        await paste(page, text);
        assert.deepEqual(await pageState(page), clicked, text);
        assert.equal(await page.$eval('#status', p => p.textContent), account);
        await page.close();
    }
    const page = await openPage();
    await paste(page, '0 4 7 PF');
    assert.equal((await displayLines(page))[0], '', 'no key pressed');
    assert.match(await page.$eval('#status', p => p.textContent), /^cannot read "PF"; accepted: /);
    await page.close();
});

test('a key that does nothing says why in the status line, and the transcript stays as it was',
     async () => {
    const page = await openPage();
    const status = () => page.$eval('#status', p => p.textContent);
    await clickKeys(page, '0 4 7 PF');
    const before = await transcript(page);
    await clickKeys(page, '5');
    assert.equal(await status(), 'A result is shown: press Esc to key a new set');
    assert.equal(await transcript(page), before);
    await clickKeys(page, 'TM');
    assert.equal(await status(), 'TM needs twelve different pitch classes: 3 given');
    // Escape, as the message says, then a number key works and the word goes.
    await page.keyboard.press('Escape');
    await clickKeys(page, '5');
    assert.equal(await status(), '');
    assert.equal((await displayLines(page))[0], ' 5');
    await page.close();
});

test('Ctrl+C copies the result, or the entry, unless the transcript has the focus', async () => {
    const page = await openPage();
    await browser.defaultBrowserContext().overridePermissions(address, ['clipboard-read']);
    const copy = async () => {
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyC');
        await page.keyboard.up('Control');
        return page.evaluate(() => navigator.clipboard.readText());
    };
    await clickKeys(page, '0 4 7');
    assert.equal(await copy(), '0 4 7', 'the entry, trimmed');
    await clickKeys(page, 'PF');
    assert.equal(await copy(), '0 3 7 (3-11)', 'the result rather than the entry');
    await page.focus('#transcript');
    await page.$eval('#transcript', box => box.setSelectionRange(0, 8));
    assert.equal(await copy(), 'Original', 'the transcript copies its selection');
    await page.close();
});

test('Save warns about characters Windows-1252 cannot hold and writes them as "?"', async () => {
    const page = await openPage();
    await page.$eval('#transcript', box => { box.value = 'ćx€'; });
    const asked = [];
    page.on('dialog', dialog => { asked.push(dialog.message()); dialog.accept(); });
    const saved = await save(page);
    assert.equal(asked.length, 1);
    assert.match(asked[0], /ć \(U\+0107\)/);
    assert.ok(saved.equals(Buffer.from('?x\x80\r\n', 'latin1')));
    await page.close();
});

test('Open appends a file on a line of its own and clears the processor window', async () => {
    const page = await openPage();
    await clickKeys(page, '0 4 7 PF');
    await page.focus('#transcript');
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace'); // the last line now has no end
    const file = join(scratch, 'opened.txt');
    writeFileSync(file, Buffer.from('from the file\r\nsecond\xE9\rthird', 'latin1'));
    const [chooser] = await Promise.all([page.waitForFileChooser(),
                                         page.click('[data-control="BitBtn1"]')]);
    await chooser.accept([file]);
    await page.waitForFunction(() => document.getElementById('title').textContent.includes('['));
    const before = boxText(nativeBytes('0 4 7 PF')).slice(0, -1);
    assert.equal(await transcript(page), `${before}\nfrom the file\nsecondé\nthird\n`);
    assert.deepEqual(await displayLines(page), ['', '', '']);
    assert.equal(await page.$eval('#status', p => p.textContent), '', 'no line was broken');
    await clickKeys(page, '1 PF');
    assert.ok((await transcript(page)).endsWith(`third\n\n${boxText(nativeBytes('1 PF'))}`),
              'the next result starts with an empty line and an "Original: " line');
    await page.close();
});

test('Open says how many lines it broke for their length, and refuses a file past the limit',
     async () => {
    const page = await openPage();
    const open = async (name, bytes) => {
        const file = join(scratch, name);
        writeFileSync(file, bytes);
        const [chooser] = await Promise.all([page.waitForFileChooser(),
                                             page.click('[data-control="BitBtn1"]')]);
        await chooser.accept([file]);
    };
    await open('long.txt', Buffer.from(`${'x'.repeat(M.maxLineLength() + 1)}\nshort\n`));
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.match(await page.$eval('#status', p => p.textContent), /1 line was longer than 65536/);
    const before = await transcript(page);
    const refused = new Promise(resolve => page.once('dialog', d => { resolve(d.message()); d.accept(); }));
    await open('big.txt', Buffer.alloc(M.maxFileSize() + 1, 0x41));
    assert.match(await refused, /larger than 32 MiB/);
    assert.equal(await transcript(page), before, 'a refused file leaves the transcript as it was');
    await page.close();
});

test('Open says so when a file looks like UTF-8 rather than Windows-1252', async () => {
    const page = await openPage();
    const file = join(scratch, 'utf8.txt');
    writeFileSync(file, Buffer.from('Original:  café\n', 'utf8'));
    const [chooser] = await Promise.all([page.waitForFileChooser(),
                                         page.click('[data-control="BitBtn1"]')]);
    await chooser.accept([file]);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.match(await page.$eval('#status', p => p.textContent), /^utf8\.txt looks like UTF-8 text/);
    assert.ok((await transcript(page)).endsWith('cafÃ©\n'), 'its bytes are read as Windows-1252 all the same');
    await page.close();
});

test('Print prints the workbench and the transcript, not the calculator', async () => {
    const page = await openPage();
    await clickKeys(page, '0 4 7 iV');
    await page.evaluate(() => { window.print = () => { window.printed = true; }; });
    await page.click('[data-control="BitBtn4"]');
    assert.ok(await page.evaluate(() => window.printed));
    await page.emulateMediaType('print');
    const shown = await page.evaluate(() => ({
        calculator: getComputedStyle(document.getElementById('desk')).display,
        card: getComputedStyle(document.getElementById('card')).display,
        copy: [...document.querySelectorAll('#print-copy pre')].map(pre => pre.textContent).join('\n'),
    }));
    assert.equal(shown.calculator, 'none');
    assert.notEqual(shown.card, 'none');
    assert.equal(`${shown.copy}\n`, await transcript(page));
    await page.close();
});

test('Save on an empty output says so and downloads nothing', async () => {
    const page = await openPage();
    await page.evaluate(() => {
        window.downloads = 0;
        const create = URL.createObjectURL;
        URL.createObjectURL = blob => { ++window.downloads; return create(blob); };
    });
    await page.click('[data-control="BitBtn3"]');
    assert.equal(await page.$eval('#status', p => p.textContent), M.nothingToSave());
    assert.equal(await page.evaluate(() => window.downloads), 0);
    await clickKeys(page, '0 4 7 PF');
    assert.ok((await save(page)).equals(Buffer.concat([nativeBytes('0 4 7 PF'), Buffer.from('\r\n')])),
              'a transcript with lines is saved');
    await page.close();
});

test('the workbench follows the keys: the card, clock and staff of 0 4 7; a clock click changes its set', async () => {
    const page = await openPage();
    await clickKeys(page, '0 4 7');
    // The card's rows: each label beside its value, the operators with their line under them.
    const cardRows = () => page.$$eval('#card > *', items => items.map(item =>
        (item.tagName === 'DT' ? '' : `${item.classList.contains('note') ? '' : item.previousElementSibling.textContent}: ${item.textContent}`))
        .filter(row => row));
    const card = await cardRows();
    for (const row of ['Prime form (Forte): 0 3 7', 'Forte name: 3-11', 'Tn-type: 3-11B',
                       'Z-partner: none',
                       'Operators mapping the prime form (Forte) onto the set: T7I',
                       ': Each operator maps the prime form (Forte) onto the set.'])
        assert.ok(card.includes(row), `${row} in ${card.join(' | ')}`);
    const members = await page.$$eval('#clock circle.position', cs =>
        cs.filter(c => c.classList.contains('member')).map(c => c.dataset.pc));
    assert.deepEqual(members, ['0', '4', '7']);
    assert.ok(await page.$('#staff svg path'), 'the staff is drawn');
    const dot = await page.$('#clock [data-pc="2"]');
    await dot.click();
    assert.ok((await cardRows()).includes('Set: 0 4 7 2'));
    assert.deepEqual((await displayLines(page))[0], ' 0 4 7 2', 'the calculator takes the clicked set');
    await page.click('#play');
    assert.equal(await page.$eval('#status', p => p.textContent), '', 'Play says nothing wrong');
    await page.close();
});

for (const [name, width, height, finger] of [['desktop', 1280, 800, false], ['phone', 390, 844, true],
                                             ['small phone', 360, 740, true]]) {
    test(`at ${width} px the face fits and nothing is clipped${finger ? ' or too small to touch' : ''}`, async () => {
        const page = await openPage(width, height);
        await clickKeys(page, '0 4 7 PF iV');
        const problems = await page.evaluate(faceProblems, finger);
        const box = await page.$eval('#transcript', t => t.getBoundingClientRect().toJSON());
        if (box.right > width + 0.5 || box.width < 200)
            problems.push(`the transcript does not fit: ${box.width} px from ${box.left}`);
        assert.deepEqual(problems, []);
        if (shots)
            await page.screenshot({ path: join(shots, `page-${name.replace(' ', '-')}.png`), fullPage: true });
        await page.close();
    });
}

// The desktop draws every control where the engine's table puts it: on its panel, in units
// the face's width divides into.
test('on the desktop every control of the face is at its place of the table, within half a pixel', async () => {
    const page = await openPage();
    const face = M.face();
    const places = face.controls.map(c => {
        const panel = face.panels[c.panel];
        return { name: c.name, label: c.label, x: panel.x + c.x, y: panel.y + c.y, width: c.width, height: c.height };
    });
    const drawn = await page.evaluate(() => {
        const face = document.getElementById('face').getBoundingClientRect();
        const at = r => ({ x: r.left - face.left, y: r.top - face.top, width: r.width, height: r.height });
        return {
            unit: face.width,
            buttons: Object.fromEntries([...document.querySelectorAll('#face button')].map(b =>
                [b.dataset.control, at(b.getBoundingClientRect())])),
            lines: [...document.querySelectorAll('#face output')].map(o => at(o.getBoundingClientRect())),
        };
    });
    const unit = drawn.unit / face.width;
    const lines = [...drawn.lines];
    const off = [];
    for (const place of places) {
        const rect = place.label ? lines.shift() : drawn.buttons[place.name];
        for (const side of ['x', 'y', 'width', 'height'])
            if (!rect || Math.abs(rect[side] - place[side] * unit) > 0.5)
                off.push(`${place.name} ${side}: ${rect?.[side]} for ${place[side] * unit}`);
    }
    assert.deepEqual(off, []);
    await page.close();
});

const median = values => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

test('measure: page weight, first paint, a click with 10,000 lines', async () => {
    const weights = [];
    const paints = [];
    for (let i = 0; i < 5; ++i) {
        const page = await browser.newPage();
        await page.setCacheEnabled(false);
        let bytes = 0;
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.setBypassServiceWorker', { bypass: true }); // what a first visit loads
        cdp.on('Network.loadingFinished', e => { bytes += e.encodedDataLength; });
        await page.goto(address);
        await page.waitForSelector('body[data-ready="true"]');
        paints.push(await page.evaluate(() =>
            performance.getEntriesByName('first-contentful-paint')[0]?.startTime
            ?? performance.getEntriesByName('first-paint')[0].startTime));
        weights.push(bytes);
        await page.close();
    }
    const page = await openPage();
    await page.$eval('#transcript', box => {
        box.value = Array.from({ length: 10000 }, (_, i) => `  line ${i}`).join('\n') + '\n';
        box.setSelectionRange(box.value.length, box.value.length);
        box.scrollTop = box.scrollHeight; // where a user reads
    });
    await clickKeys(page, '0 4 7 PF');
    // Two times per click, from the click until the frame that shows it has been laid out and
    // painted: clicked at any moment (so it includes the wait for the screen's next frame, up to
    // 16.7 ms), and clicked as a frame begins (the work alone: the click, the engine, layout and
    // paint).
    const clicks = await page.evaluate(async () => {
        const button = [...document.querySelectorAll('#face button')].find(b => b.textContent === 'iV');
        const box = document.getElementById('transcript');
        const times = { any: [], work: [], focused: [] };
        const click = () => {
            const length = box.value.length;
            const start = performance.now();
            button.click();
            if (box.value.length === length)
                throw new Error('the click wrote nothing');
            return start;
        };
        const painted = () => new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)));
        for (let i = 0; i < 15; ++i) {
            const start = click();
            await painted();
            times.any.push(performance.now() - start);
        }
        for (let i = 0; i < 15; ++i) {
            const start = await new Promise(r => requestAnimationFrame(() => r(click())));
            await new Promise(r => setTimeout(r, 0)); // runs once the frame is drawn
            times.work.push(performance.now() - start);
            await painted();
        }
        // The same with the caret in the transcript, where a user left it to read or edit.
        box.focus();
        box.setSelectionRange(box.value.length, box.value.length);
        for (let i = 0; i < 15; ++i) {
            const start = await new Promise(r => requestAnimationFrame(() => r(click())));
            await new Promise(r => setTimeout(r, 0));
            times.focused.push(performance.now() - start);
            await painted();
        }
        return times;
    });
    await page.close();
    // The budget of a first visit (uncompressed, as a plain static server sends it).
    assert.ok(median(weights) < 600000, `a first visit transfers ${median(weights)} bytes, over 600 kB`);
    console.log(`measured: page weight ${median(weights)} bytes; first paint`
                + ` ${median(paints).toFixed(1)} ms; click to updated transcript with 10,000 lines`
                + ` ${median(clicks.any).toFixed(1)} ms clicked at any moment,`
                + ` ${median(clicks.work).toFixed(1)} ms clicked as a frame begins,`
                + ` ${median(clicks.focused).toFixed(1)} ms so with the caret in the transcript (medians`
                + ` of ${weights.length}, ${weights.length} and ${clicks.any.length} each)`);
});
