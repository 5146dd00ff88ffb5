// The workbench in headless Chromium: the field read as people write sets, the card, clock,
// staff, comparison and row (its segments, forms mapping and rotational array) following it,
// the contour panel, the size of a first visit, the address as its state, the calculator and the
// field keeping each other's set; the page from the disk, offline and while its engine loads;
// phone and landscape layouts, the browser's Print and axe-core's accessibility rules.
// Needs MORVANE_PAGE and MORVANE_SCREENSHOTS (a folder for the pictures).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { faceProblems, openAt, pageDir, start } from './harness.mjs';

const shots = process.env.MORVANE_SCREENSHOTS;
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
let env;

before(async () => { env = await start(); });
after(async () => { await env?.close(); });

const open = (query = '', width, height) => openAt(env.browser, `${env.address}${query}`, width, height);

async function done(page) {
    assert.deepEqual(page.errors.map(String), [], 'the page threw nothing');
    await page.close();
}

// The card's (or another list's) values by key.
const listed = (page, id) => page.$eval(`#${id}`, list =>
    Object.fromEntries([...list.querySelectorAll('dd')].map(dd => [dd.dataset.key, dd.textContent])));
const fieldText = page => page.$eval('#set', input => input.value);
const query = page => page.evaluate(() => location.search);
const displayLines = page => page.$$eval('#display1, #display2, #display3', o => o.map(e => e.value));
const members = page => page.$$eval('#clock .target', ts =>
    ts.filter(t => t.getAttribute('aria-checked') === 'true').map(t => Number(t.dataset.pc)));

// A text put in a field at once, as a paste does.
const putSet = (page, text, id = 'set') => page.$eval(`#${id}`, (input, t) => {
    input.value = t;
    input.dispatchEvent(new Event('input', { bubbles: true }));
}, text);

async function typeSet(page, text, id = 'set') {
    await page.click(`#${id}`, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type(`#${id}`, text);
}

async function clickKeys(page, captions) {
    for (const caption of captions.split(' ')) {
        const clicked = await page.evaluate(text => {
            const button = [...document.querySelectorAll('#face button')].find(b => b.textContent === text);
            button?.click();
            return !!button;
        }, caption);
        assert.ok(clicked, `no key ${caption}`);
    }
}

test('typing C E G shows the card of 3-11B and keeps the note names in the address', async () => {
    const page = await open();
    await typeSet(page, 'C E G');
    const card = await listed(page, 'card');
    assert.equal(card.tn_type, '3-11B');
    assert.equal(card.prime_form, '0 3 7');
    assert.equal(await query(page), '?set=C+E+G');
    assert.deepEqual(await members(page), [0, 4, 7], 'the clock follows the field');
    assert.notEqual(await page.$eval('#account', p => p.textContent), '', 'the field says how it read the text');
    await done(page);
});

for (const { typed, address } of [{ typed: 'B♭ D F', address: '?set=B%E2%99%AD+D+F' },
                                  { typed: '3-11 (037)', address: '?set=3-11+%28037%29' },
                                  { typed: '0 4 7', address: '?set=0,4,7' },
                                  { typed: '{0, 4, 7}', address: '?set=%7B0,+4,+7%7D' }]) {
    test(`the address keeps "${typed}" as typed, and opens it so`, async () => {
        const page = await open();
        await typeSet(page, typed);
        assert.equal(await query(page), address);
        const reopened = await open(address);
        assert.equal(await fieldText(reopened), typed);
        assert.deepEqual(await listed(reopened, 'card'), await listed(page, 'card'));
        await done(page);
        await done(reopened);
    });
}

test('the field says how it read a text, after the browser has folded its compatibility forms',
     async () => {
    const page = await open();
    const account = () => page.$eval('#account', p => p.textContent);
    await putSet(page, '60 64 67');
    assert.equal(await account(), 'read as pitch numbers mod 12: 60 64 67 → 0 4 7');
    assert.equal((await listed(page, 'card')).set, '0 4 7');
    // Circled digits, which only NFKC folds.
    await putSet(page, '\u24ea \u2463 \u2466');
    assert.equal(await account(), 'read as pitch classes: 0 4 7 → 0 4 7');
    await putSet(page, '47');
    assert.equal(await account(),
                 '"47": the pitch classes 4 7, or the pitch number 47 (pitch class 11)? write 4 7, or 11');
    await done(page);
});

test('a refused text blanks the card, clock, staff and address, says why, and keys no set', async () => {
    const page = await open('?set=0,4,7&with=0,3,7');
    await clickKeys(page, 'PF');
    await putSet(page, 'garbage');
    assert.match(await page.$eval('#account', p => p.textContent), /garbage/, 'the field says why');
    assert.equal(await page.$eval('#set', input => input.getAttribute('aria-invalid')), 'true');
    const shown = await page.evaluate(() => ({
        card: document.getElementById('card').hidden,
        noSet: document.getElementById('no-set').hidden ? '' : document.getElementById('no-set').textContent,
        relations: document.getElementById('relations').hidden,
        notes: document.querySelectorAll('#staff path.note, #staff path.chord').length,
    }));
    assert.deepEqual(shown, { card: true, noSet: 'No set', relations: true, notes: 0 });
    assert.deepEqual(await members(page), [], 'the clock is empty');
    assert.equal(await query(page), '?with=0,3,7', 'the address holds no set');
    assert.deepEqual((await displayLines(page)).map(l => l.trim()), ['', '', ''], 'the calculator has no set');
    assert.equal(await fieldText(page), 'garbage', 'the text stays to be mended');
    // What the calculator says of a key with no set is what it says after Esc.
    await clickKeys(page, 'PF');
    const refused = await page.$eval('#status', p => p.textContent);
    assert.notEqual(refused, '');
    await putSet(page, '0 4 7');
    assert.equal((await listed(page, 'card')).forte_name, '3-11', 'a text that reads brings the card back');
    await done(page);
});

for (const { name, query: q, field, check } of [
    { name: 'a set', query: '?set=0,4,7', field: '0 4 7',
      check: async page => assert.equal((await listed(page, 'card')).forte_name, '3-11') },
    { name: 'a set with a second set', query: '?set=0,4,7&with=0,3,7', field: '0 4 7',
      check: async page => {
          assert.equal(await page.$eval('#with', input => input.value), '0 3 7');
          assert.equal(await page.$eval('#relations', list => list.hidden), false);
      } },
    { name: 'a row', query: '?row=0,11,7,8,3,1,2,10,6,5,4,9', field: '0 11 7 8 3 1 2 10 6 5 4 9',
      check: async page => assert.equal(await page.$eval('#row .matrix', t => t.hidden), false) },
]) {
    test(`the address opens ${name} (${q}) in the field and in the calculator`, async () => {
        const page = await open(q);
        assert.equal(await fieldText(page), field);
        assert.equal((await displayLines(page))[0].trim(), field, 'keyed into the calculator');
        await check(page);
        assert.equal(await query(page), q, 'the address stays as it was');
        await done(page);
    });
}

test('compared with 0 4 7, 0 3 7 is related by T7I', async () => {
    const page = await open('?set=0,3,7');
    await typeSet(page, '0 4 7', 'with');
    const relations = await listed(page, 'relations');
    assert.equal(relations.operators, 'T7I');
    assert.equal(await query(page), '?set=0,3,7&with=0,4,7');
    await typeSet(page, '', 'with');
    assert.equal(await page.$eval('#relations', list => list.hidden), true, 'no second set, no relations');
    await done(page);
});

// A♭ major to C♯ minor is N = RLP, three flips, and so is PLR (Cohn, Audacious Euphony, ch. 2);
// a consonant triad lies in one octatonic, one hexatonic and three diatonic collections.
test('the Tonnetz, the phase picture and the fields beside them follow the set; the Tonnetz draws the path to a second triad', async () => {
    const page = await open('?set=8,0,3&with=1,4,8');
    const beside = await listed(page, 'card-pictures');
    assert.equal(beside.triad, 'A♭ major');
    assert.equal(beside.n, '1 4 8');
    assert.equal(beside.collections, 'OCT2,3 HEX3,4 DIA3b DIA4b DIA5b');
    assert.equal((await listed(page, 'card')).triad, undefined, 'the identity card keeps its fields');
    const relations = await listed(page, 'relations');
    assert.equal(relations.plr_paths, 'PLR RLP');
    const tonnetz = await page.$eval('#tonnetz', t => ({ lit: t.querySelectorAll('.triangle.lit').length,
                                                         word: t.querySelector('.plr-path')?.dataset.word,
                                                         label: t.getAttribute('aria-label') }));
    assert.ok(tonnetz.lit > 0, 'the triad\'s triangle is lit');
    assert.equal(tonnetz.word, 'PLR', 'the first shortest path is drawn');
    assert.equal(tonnetz.label, 'Tonnetz: 8 0 3; shortest path PLR');
    // The phase picture of the coefficient chosen: its point at the card's phase.
    const phase = () => page.$eval('#phase', p => ({ k: p.querySelector('text').textContent,
                                                     phase: p.querySelector('.set-point').dataset.phase,
                                                     label: p.getAttribute('aria-label') }));
    assert.equal((await phase()).k, 'f1');
    const entries = await page.evaluate(() => history.length);
    await page.select('#phase-k', '3');
    const f3 = await phase();
    assert.equal(f3.k, 'f3');
    assert.equal(f3.phase, beside.dft_phases.split(' ')[2]);
    assert.equal(f3.label, `Phase picture of f3: magnitude ${beside.dft_magnitudes.split(' ')[2]}, phase ${f3.phase}`);
    // The address keeps the coefficient, in place of the entry's, and opens it again.
    assert.equal(await query(page), '?set=8,0,3&with=1,4,8&phase=3');
    assert.equal(await page.evaluate(() => history.length), entries, 'a coefficient is no new entry');
    const reopened = await open('?set=8,0,3&phase=3');
    assert.equal((await reopened.$eval('#phase text', t => t.textContent)), 'f3');
    await done(reopened);
    const refused = await open('?set=8,0,3&phase=7');
    assert.equal((await refused.$eval('#phase text', t => t.textContent)), 'f1', 'f1 for a coefficient not 1 to 6');
    await done(refused);
    // Flats spells the triad's root as it spells the staff; a second set that is no triad draws
    // no path.
    await page.click('#flats');
    assert.equal((await listed(page, 'card-pictures')).triad, 'A♭ major');
    await putSet(page, '0 1 3', 'with');
    assert.equal(await page.$('#tonnetz .plr-path'), null);
    assert.equal(await page.$eval('#tonnetz', t => t.getAttribute('aria-label')), 'Tonnetz: 8 0 3');
    await done(page);
});

// Every minimal voice leading of 0 1 3 to 0 3 7 has L1 size 6, and each shows on a line of its
// own; its text, for copying, is the native program's.
test('the comparison lists the voice leadings, each tie on a line of its own', async () => {
    const page = await open('?set=0,1,3&with=0,3,7');
    const moves = await page.$eval('#relations dd[data-key="vl_l1_moves"]', dd => dd.textContent);
    assert.deepEqual(moves.split('\n'), ['0→0 1→3 3→7 (0 +2 +4)', '0→0 1→7 3→3 (0 +6 0)',
                                         '0→7 1→0 3→3 (−5 −1 0)']);
    assert.equal((await listed(page, 'relations')).vl_l1, '6');
    await done(page);
});

test('a row shows its labelled matrix and properties; a segment its n by n one; a repeat is named', async () => {
    const row = [0, 11, 7, 8, 3, 1, 2, 10, 6, 5, 4, 9];
    const page = await open(`?row=${row.join(',')}`);
    const matrix = () => page.$$eval('#row-matrix tr', trs => trs.map(tr => [...tr.children].map(c => c.textContent)));
    const rowMatrix = await matrix();
    assert.deepEqual(rowMatrix[0].slice(1, 3), ['I0', 'I11'], 'I forms by first note above the columns');
    assert.deepEqual([rowMatrix[1][0], rowMatrix[1][13]], ['P0', 'R0']);
    assert.deepEqual(rowMatrix[13].slice(1, 2), ['RI0']);
    assert.deepEqual(rowMatrix[1].slice(1, 13).map(Number), row, 'the first line is the row');
    const properties = await listed(page, 'row-properties');
    assert.equal(properties.kind, 'row');
    assert.equal(properties.all_interval, 'no');
    assert.equal(properties.invariances_fixed_zero, 'P0');
    assert.equal(await page.$eval('#row-title', h => h.textContent), 'Row');
    // A row typed with a note missing shows at once as a segment of 11.
    await typeSet(page, '0 11 7 8 3 1 2 10 6 5 4');
    assert.equal(await page.$eval('#row-title', h => h.textContent), 'Row: segment of 11');
    await typeSet(page, 'B Bb D');
    const trichord = await matrix();
    assert.deepEqual(trichord, [['', 'I11', 'I10', 'I2', ''], ['P11', '11', '10', '2', 'R11'],
                                ['P0', '0', '11', '3', 'R0'], ['P8', '8', '7', '11', 'R8'],
                                ['', 'RI11', 'RI10', 'RI2', '']]);
    const segment = await listed(page, 'row-properties');
    assert.equal(segment.kind, 'segment of 3');
    assert.equal(segment.p_combinatorial, 'n/a');
    assert.match(segment.twelve_tone_reason, /^a segment of 3 is not a twelve-tone row/);
    await typeSet(page, '0 1 1');
    assert.equal(await page.$eval('#row .matrix', t => t.hidden), true);
    assert.match(await page.$eval('#row-message', p => p.textContent), /^pitch classes repeated: 1 /);
    assert.equal(await page.$eval('#row-more', d => d.hidden), true);
    await done(page);
});

test('Maps onto lists the forms in both labellings, with M5 and M7 when asked, or says why none', async () => {
    const page = await open('?row=5,4,0,9,7,2,8,1,3,6,10,11');
    // Berg's retrograde is its own transposition at the tritone: R5 is P11.
    await putSet(page, '11 10 6 3 1 8 2 7 9 0 4 5', 'row-to');
    let mapping = await listed(page, 'row-mapping');
    assert.deepEqual([mapping.forms_fixed_zero, mapping.forms_movable_zero], ['P11 R5', 'P6 R0']);
    assert.match(await page.$eval('#row-to-account', p => p.textContent), /→ 11 10 6 3 1 8 2 7 9 0 4 5$/);
    await putSet(page, '0 1 2', 'row-to');
    assert.equal(await page.$eval('#row-mapping', d => d.hidden), true);
    assert.match(await page.$eval('#row-to-account', p => p.textContent),
                 /a form maps a segment only onto one of its own length$/);
    assert.equal(await page.$eval('#row-to', i => i.getAttribute('aria-invalid')), 'true');
    await typeSet(page, '0 3 6 9');
    await putSet(page, '0 9 6 3', 'row-to');
    assert.equal((await listed(page, 'row-mapping')).forms_fixed_zero, 'I0 R3');
    await page.click('#row-multiplication');
    mapping = await listed(page, 'row-mapping');
    assert.equal(mapping.forms_fixed_zero, 'I0 R3 M5I0 M5R3 M7P0 M7RI3');
    assert.match((await listed(page, 'row-properties')).invariances_fixed_zero, /M5P0/);
    await done(page);
});

test('the rotational array and its verticals follow the choice of rows', async () => {
    // The first hexachord of Stravinsky's Movements, Eb E Bb Ab A D.
    const page = await open('?set=3,4,10,8,9,2');
    const array = () => page.$$eval('#row-array tr', trs => trs.map(tr => [...tr.cells].map(c => c.textContent).join(' ')));
    const verticals = () => page.$$eval('#row-verticals tr', trs => trs.slice(1).map(tr =>
        [...tr.cells].map(c => c.textContent)));
    assert.deepEqual(await array(), ['3 4 10 8 9 2', '3 9 7 8 1 2', '3 1 2 7 8 9', '3 4 9 10 11 5',
                                     '3 8 9 10 4 2', '3 4 5 11 9 10']);
    assert.deepEqual((await verticals()).slice(0, 3), [['1', '3', '1-1'], ['2', '1 4 8 9', '4-20'],
                                                      ['3', '2 5 7 9 10', '5-27']]);
    await page.select('#row-array-rows', 'none');
    assert.deepEqual((await array()).slice(0, 2), ['3 4 10 8 9 2', '4 10 8 9 2 3']);
    await page.select('#row-array-rows', 'zero');
    assert.deepEqual((await array()).slice(0, 2), ['0 1 7 5 6 11', '0 6 4 5 10 11']);
    await done(page);
});

test('the contour panel reads a sequence, lays out its report and compares it with a second', async () => {
    const page = await open();
    await putSet(page, 'C4 G4 E4 D4 A4 A4 D4', 'contour-sequence');
    assert.equal(await page.$eval('#contour-account', p => p.textContent),
                 'note names, C4 = MIDI 60: C4 G4 E4 D4 A4 A4 D4 → 60 67 64 62 69 69 62');
    let report = await listed(page, 'contour-report');
    assert.deepEqual([report.cseg, report.reduction, report.depth, report.class_prime],
                     ['0 3 2 1 4 4 1', '0 2 1', '2', '0 3 2 1 4 4 1']);
    // The comparison matrix a row a line.
    const com = await page.$$eval('#contour-report dd[data-key="com"] tr', trs => trs.map(tr => tr.cells.length));
    assert.deepEqual(com, [7, 7, 7, 7, 7, 7, 7]);
    await putSet(page, '<0 3 1 2>', 'contour-sequence');
    await putSet(page, '60 64 62 67', 'contour-with');
    report = await listed(page, 'contour-report');
    assert.deepEqual([report.csim, report.csim_value, report.csim_reason], ['5/6', '0.833', 'n/a']);
    await putSet(page, '60 C4', 'contour-sequence');
    assert.equal(await page.$eval('#contour-report', d => d.hidden), true);
    assert.equal(await page.$eval('#contour-sequence', i => i.getAttribute('aria-invalid')), 'true');
    assert.match(await page.$eval('#contour-account', p => p.textContent), /\S/);
    await done(page);
});

test('a first visit loads under 600 kB', async () => {
    const context = await env.browser.createBrowserContext(); // no cache, no service worker
    const page = await context.newPage();
    await page.goto(`${env.address}?row=0,11,7,8,3,1,2,10,6,5,4,9`);
    await page.waitForSelector('body[data-ready="true"]');
    const loaded = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
                                              ...performance.getEntriesByType('resource')]
        .map(entry => [entry.name, entry.decodedBodySize]));
    const total = loaded.reduce((sum, [, size]) => sum + size, 0);
    assert.ok(loaded.some(([name]) => name.endsWith('.wasm')), 'the engine is among them');
    assert.ok(total < 600000, `${total} bytes: ${loaded.map(([name, size]) => `${name} ${size}`).join(', ')}`);
    await context.close();
});

test('the staff spells a set as it was typed, numbers by the rule, and every black key flat with Flats', async () => {
    const page = await open('?set=A%23+D+F');
    const staff = () => page.$eval('#staff', s => s.getAttribute('aria-label'));
    assert.equal(await staff(), 'Staff: A♯ D F from middle C', 'the address keeps the spelling');
    for (const [typed, notes] of [['B♭ D F', 'B♭ D F'], ['Bb D F', 'B♭ D F'], ['A# D F', 'A♯ D F'],
                                  ['C# E# G#', 'C♯ E♯ G♯'], ['Fx A C#', 'F♯♯ A C♯'],
                                  ['Fis H', 'F♯ B'], ['E- G B-', 'E♭ G B♭'], ['Bbm7b5', 'B♭ D♭ F♭ A♭'],
                                  ['10 2 5', 'B♭ D F'], ['1 5 8', 'D♭ F A♭'], ['8 11 3', 'G♯ B D♯'],
                                  ['3-11B', 'C E G']]) {
        await putSet(page, typed);
        assert.equal(await staff(), `Staff: ${notes} from middle C`, typed);
    }
    // A triad's root is the staff's.
    for (const [typed, triad] of [['Gb Bb Db', 'G♭ major'], ['Ab Cb Eb', 'A♭ minor'], ['8 11 3', 'G♯ minor']]) {
        await putSet(page, typed);
        assert.equal((await listed(page, 'card-pictures')).triad, triad, typed);
    }
    await putSet(page, 'A# D F');
    await page.click('#flats');
    assert.equal(await staff(), 'Staff: B♭ D F from middle C', 'Flats writes every black key flat');
    await page.click('#flats');
    assert.equal(await staff(), 'Staff: A♯ D F from middle C', 'and as typed again without it');
    await page.click('#clock .target[data-pc="1"]');
    assert.equal(await fieldText(page), '10 2 5 1');
    assert.equal(await staff(), 'Staff: B♭ D F D♭ from middle C', 'a set of the clock is numbers');
    await done(page);
});

test('the clock toggles a pitch class by mouse and by keyboard', async () => {
    const page = await open('?set=0,4,7');
    // The clock is one stop of Tab; the arrows move in it and Space toggles.
    await page.evaluate(() => [...document.querySelectorAll('#card a')].at(-1).focus()); // the stop before the clock
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.pc), '0');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Space');
    assert.equal(await fieldText(page), '0 4 7 2');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Space');
    assert.equal(await fieldText(page), '4 7 2', 'a second toggle takes it out');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.pc), '0', 'the focus stays');
    await page.click('#clock .target[data-pc="11"]');
    assert.deepEqual(await members(page), [2, 4, 7, 11]);
    assert.equal(await fieldText(page), '4 7 2 11');
    await page.click('#clock .target[data-pc="4"]');
    assert.equal(await fieldText(page), '7 2 11');
    assert.equal(await displayLines(page).then(l => l[0].trim()), '7 2 11', 'the calculator has the set keyed');
    const names = await page.$$eval('#clock svg, #staff', es => es.map(e => e.getAttribute('aria-label')));
    assert.ok(names.every(n => n && n.length > 0), 'the clock and the staff have names');
    await done(page);
});

test('Enter in the field keys the set in as Esc and the number keys do; keys write the set back', async () => {
    const typed = await open();
    await clickKeys(typed, '1 2 PF');
    await typeSet(typed, '0 4 7');
    await typed.keyboard.press('Enter');
    await clickKeys(typed, 'PF');
    const clicked = await open();
    await clickKeys(clicked, '1 2 PF');
    await clicked.keyboard.press('Escape');
    await clickKeys(clicked, '0 4 7 PF');
    const state = page => Promise.all([page.$eval('#transcript', b => b.value), displayLines(page)]);
    assert.deepEqual(await state(typed), await state(clicked));
    assert.equal(await fieldText(clicked), await fieldText(typed), 'the field follows the calculator');
    await clickKeys(clicked, 'IV');
    assert.deepEqual((await listed(clicked, 'card')).set,
                     (await clicked.evaluate(() => document.getElementById('set').value)));
    await done(typed);
    await done(clicked);
});

// The field, the clock and the piano key the set into the calculator as clicking its numbers
// does (Esc, then the number keys): the transcript's lines are those of the clicks.
const transcriptOf = page => page.$eval('#transcript', b => b.value);
async function clickedTranscript(runs) {
    const page = await open();
    for (const [i, keys] of runs.entries()) {
        if (i > 0)
            await page.keyboard.press('Escape');
        await clickKeys(page, keys);
    }
    const text = await transcriptOf(page);
    await done(page);
    return text;
}

for (const { name, query: q, act, runs } of [
    { name: 'a clock click', query: '?set=0,4,7', runs: ['0 4 7 2 PF'],
      act: page => page.click('#clock .target[data-pc="2"]') },
    { name: 'a piano key', query: '?set=0,4,7', runs: ['0 4 7 10 PF'],
      act: page => page.click('#piano .target[data-pc="10"]') },
    { name: 'a text typed without Enter', query: '', runs: ['0 1 4 PF'], act: page => typeSet(page, '0 1 4') },
    { name: 'a text typed after an analysis', query: '?set=0,4,7', runs: ['0 4 7 iV', '0 3 7 PF'],
      act: async page => { await clickKeys(page, 'iV'); await typeSet(page, 'C Eb G'); } },
]) {
    test(`${name} keys its set into the calculator as clicking its numbers does`, async () => {
        const page = await open(q);
        await act(page);
        const field = await fieldText(page);
        const address = await query(page);
        await clickKeys(page, 'PF');
        assert.equal(await fieldText(page), field, 'the field keeps the set');
        assert.equal(await query(page), address, 'the address keeps the set');
        assert.equal((await listed(page, 'card')).set, (await displayLines(page))[0].trim(), 'the card is the set keyed');
        assert.equal(await transcriptOf(page), await clickedTranscript(runs));
        await done(page);
    });
}

test('typing adds one history entry; Back returns to the set before', async () => {
    const page = await open('?set=0,4,7');
    const before = await page.evaluate(() => history.length);
    await typeSet(page, '0 3 7');
    await page.keyboard.press('Enter');
    await typeSet(page, '0 1 6');
    assert.equal(await query(page), '?set=0,1,6');
    assert.equal(await page.evaluate(() => history.length), before + 2,
                 'one entry for each set, not for each character');
    await page.goBack();
    assert.equal(await fieldText(page), '0 3 7');
    await page.goBack();
    assert.equal(await fieldText(page), '0 4 7');
    // A run of the calculator's keys is one entry too.
    await clickKeys(page, '1 2');
    assert.equal(await query(page), '?set=0,4,7,1,2');
    await page.goBack();
    assert.equal(await fieldText(page), '0 4 7');
    await done(page);
});

test('the staff keeps one size for every cardinality', async () => {
    const page = await open();
    const heights = [];
    for (const text of ['', '0', '0 4 7', '0 1 2 3 4 5 6 7 8 9 10 11']) {
        await typeSet(page, text);
        heights.push(await page.$eval('#staff svg', svg => svg.getBoundingClientRect().height));
    }
    assert.ok(heights.every(h => Math.abs(h - heights[0]) < 0.5), `heights ${heights}`);
    await done(page);
});

test('from the disk the page works', async () => {
    const url = `${pathToFileURL(join(pageDir, 'index.html'))}?set=0,4,7`;
    const page = await openAt(env.browser, url);
    assert.equal((await listed(page, 'card')).forte_name, '3-11');
    await clickKeys(page, 'PF');
    assert.match(await page.$eval('#transcript', b => b.value), /3-11/);
    await done(page);
});

test('while the engine loads the page says so, and an engine that cannot load is said in words',
     async () => {
    const context = await env.browser.createBrowserContext(); // no service worker yet
    const page = await context.newPage();
    await page.setRequestInterception(true);
    let release;
    const held = new Promise(r => { release = r; });
    page.on('request', async request => {
        if (!request.url().endsWith('.wasm'))
            return request.continue();
        await held;
        request.abort();
    });
    await page.goto(env.address, { waitUntil: 'domcontentloaded' });
    await page.waitForSelector('#face');
    assert.match(await page.$eval('#loading', p => p.textContent), /Loading/);
    release();
    await page.waitForSelector('body[data-ready="failed"]');
    assert.match(await page.$eval('#loading', p => p.textContent), /cannot start/);
    await context.close();
});

test('text typed while the engine loads is read once it is ready', async () => {
    const context = await env.browser.createBrowserContext(); // no service worker yet
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error));
    await page.setRequestInterception(true);
    let release;
    const held = new Promise(r => { release = r; });
    page.on('request', async request => {
        if (request.url().endsWith('.wasm'))
            await held;
        request.continue();
    });
    await page.goto(`${env.address}?set=0,1,2`, { waitUntil: 'domcontentloaded' });
    await page.type('#set', 'C E G');
    await page.type('#with', '0 3 7');
    assert.equal(await page.$eval('body', b => b.dataset.ready ?? ''), '', 'typed before the engine was ready');
    release();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await fieldText(page), 'C E G', 'the typed text stays');
    assert.equal((await listed(page, 'card')).tn_type, '3-11B');
    assert.equal((await listed(page, 'relations')).operators, 'T7I');
    assert.equal((await displayLines(page))[0].trim(), '0 4 7', 'keyed into the calculator');
    assert.equal(await query(page), '?set=C+E+G&with=0,3,7');
    await page.type('#set', ' B');
    assert.equal((await listed(page, 'card')).forte_name, '4-20', 'typing goes on as usual');
    assert.deepEqual(page.errors.map(String), []);
    await context.close();
});

test('the page can be installed, and a second visit works with the network off', async () => {
    const page = await open();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller);
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest reads without errors');
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [],
                     'the browser would install it');
    await page.setOfflineMode(true);
    await page.goto(`${env.address}?set=0,3,7`);
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal((await listed(page, 'card')).forte_name, '3-11');
    await page.setOfflineMode(false);
    await done(page);
});

test('the browser\'s own Print prints the workbench, then the live transcript, long lines wrapped', async () => {
    const page = await open('?set=0,4,7');
    await clickKeys(page, 'PF');
    await page.$eval('#transcript', box => { box.value += `${'x'.repeat(400)}\n`; });
    await page.pdf(); // as the browser's Print does, fires beforeprint
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => {
        const lines = [...document.querySelectorAll('#print-copy pre')];
        const shown = ids => ids.filter(id => getComputedStyle(document.getElementById(id)).display !== 'none');
        return { text: lines.map(pre => pre.textContent).join('\n'),
                 shown: shown(['card', 'clock', 'staff', 'print-copy', 'desk', 'statusbar', 'bar', 'set-class']),
                 overflows: lines.some(pre => pre.scrollWidth > pre.clientWidth + 1) };
    });
    assert.equal(`${printed.text}\n`, await page.$eval('#transcript', b => b.value));
    assert.deepEqual(printed.shown, ['card', 'clock', 'staff', 'print-copy']);
    assert.equal(printed.overflows, false);
    await done(page);
});

// The text of the page printed to PDF (Page.printToPDF), as pdftotext reads it.
async function printedText(page) {
    const file = join(env.scratch, `printed-${Date.now()}-${Math.random().toString(36).slice(2)}.pdf`);
    writeFileSync(file, await page.pdf({ format: 'A4' }));
    return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
}
const count = (text, word) => text.split(/\s+/).filter(w => w === word).length;

test('printed to PDF: the card, clock, staff, relations and labelled row matrix, then the output', async () => {
    const page = await open('?row=0,11,7,8,3,1,2,10,6,5,4,9&with=0,3,7');
    await clickKeys(page, 'TM');
    const text = await printedText(page);
    for (const words of ['Forte name', '12-1', 'Pitch-class clock', 'Staff', 'Compared with', 'T7I',
                         'All-interval', 'Original:', 'TM'])
        assert.ok(text.includes(words), `${words} in the PDF:\n${text}`);
    // The matrix labels twice: the workbench's row matrix, and the one TM wrote in the output
    // (P0 is also the row's invariance, in both labellings).
    for (const label of ['P1', 'R0', 'I0', 'RI0', 'P11', 'RI9'])
        assert.equal(count(text, label), 2, `${label} twice in the PDF:\n${text}`);
    assert.equal(count(text, 'Sb'), 0, 'the calculator\'s keys do not print');
    await done(page);
});

test('an empty output prints the card alone', async () => {
    const page = await open('?set=0,4,7');
    const text = await printedText(page);
    assert.ok(text.includes('Forte name') && text.includes('Pitch-class clock'), text);
    assert.ok(!text.includes('Output') && !text.includes('Original'), `no output in the PDF:\n${text}`);
    await done(page);
});

// Workbench controls smaller than a finger, its text under 14 px, the face or the page larger
// than the window (the face's own controls: faceProblems).
function layoutProblems() {
    const out = [];
    const workbench = document.getElementById('workbench');
    for (const e of workbench.querySelectorAll('button, input, [tabindex], a')) {
        if (!e.getClientRects().length)
            continue; // not shown
        const r = e.getBoundingClientRect();
        if (Math.min(r.width, r.height) < 44)
            out.push(`${e.id || e.dataset.pc || e.tagName} is ${r.width}x${r.height}`);
    }
    const walker = document.createTreeWalker(workbench, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
        const parent = walker.currentNode.parentElement;
        // Text in a picture is as large as the picture is drawn.
        const svg = parent.closest('svg');
        const scale = svg ? svg.getBoundingClientRect().width / svg.viewBox.baseVal.width : 1;
        if (walker.currentNode.data.trim() && parseFloat(getComputedStyle(parent).fontSize) * scale < 14)
            out.push(`text "${walker.currentNode.data.slice(0, 20)}" is under 14 px`);
    }
    const face = document.getElementById('face').getBoundingClientRect();
    if (face.height > window.innerHeight || face.width > window.innerWidth)
        out.push(`the face (${face.width}x${face.height}) is larger than the window`);
    if (document.documentElement.scrollWidth > window.innerWidth)
        out.push('the page is wider than the window');
    return [...new Set(out)];
}

// What of the first screen is hidden or out of place (run in the page): the field, the card (on
// a phone on its side its first lines, the rest scrolling in its pane) and the whole face where
// the layout puts it beside the workbench, each above the status bar; the status bar in view
// with text of 14 px, also once the page (or the workbench's pane) is scrolled.
function firstScreenProblems({ wholeCard, faceBeside }) {
    const out = [];
    const rect = id => document.getElementById(id).getBoundingClientRect();
    const statusbar = () => rect('statusbar');
    const above = (what, r) => {
        if (r.top < -0.5 || r.bottom > statusbar().top + 0.5)
            out.push(`${what} (${Math.round(r.top)}..${Math.round(r.bottom)}) is not above the status bar at ${Math.round(statusbar().top)}`);
    };
    above('the field', rect('set'));
    if (wholeCard)
        above('the card', rect('card'));
    else
        above('the card\'s first lines', document.querySelector('#card dd[data-key="forte_name"]').getBoundingClientRect());
    if (faceBeside) {
        above('the face', rect('face'));
        if (rect('workbench').right > rect('face').left)
            out.push('the face is not beside the workbench');
    }
    if (parseFloat(getComputedStyle(document.getElementById('status')).fontSize) < 14)
        out.push('the status text is under 14 px');
    for (const scroller of [document.scrollingElement, document.getElementById('workbench')]) {
        scroller.scrollTop = scroller.scrollHeight / 2;
        const bar = statusbar();
        if (bar.top < 0 || bar.bottom > window.innerHeight + 0.5 || bar.height < 20)
            out.push(`the status bar is out of view once scrolled: ${Math.round(bar.top)}..${Math.round(bar.bottom)}`);
        scroller.scrollTop = 0;
    }
    return out;
}

// finger: the face is laid out for a finger (keys at least 44 px, text at least 14 px) rather
// than scaled.
for (const { name, width, height, finger, wholeCard = true, faceBeside = true } of [
    { name: 'desktop', width: 1280, height: 800, finger: false },
    { name: 'phone', width: 390, height: 844, finger: true, faceBeside: false },
    { name: 'small phone', width: 360, height: 740, finger: true, faceBeside: false },
    { name: 'landscape', width: 844, height: 390, finger: true, wholeCard: false },
    { name: 'tablet', width: 768, height: 1024, finger: true },
]) {
    test(`at ${width}x${height} (${name}) the first screen holds the field, the card and the status, and no control is clipped or too small to touch`, async () => {
        const page = await open('?set=0,4,7&with=0,3,7', width, height);
        const problems = [...await page.evaluate(layoutProblems), ...await page.evaluate(faceProblems, finger)];
        assert.deepEqual(problems, []);
        if (name !== 'small phone')
            assert.deepEqual(await page.evaluate(firstScreenProblems, { wholeCard, faceBeside }), []);
        if (name === 'phone') {
            const span = await page.evaluate(() => document.getElementById('face').getBoundingClientRect().bottom
                - document.getElementById('transcript').getBoundingClientRect().top
                + document.getElementById('statusbar').getBoundingClientRect().height);
            assert.ok(span <= height, `the output and the whole face fit one screen above the status bar: ${span}`);
        }
        if (shots)
            await page.screenshot({ path: join(shots, `workbench-${name.replace(' ', '-')}.png`) });
        await done(page);
    });
}

test('on a 360 px phone the row matrix scrolls under its P and R labels, which stay in view', async () => {
    const page = await open('?row=0,11,7,8,3,1,2,10,6,5,4,9', 360, 740);
    const hidden = await page.evaluate(() => {
        const box = document.querySelector('#row .matrix');
        const out = [];
        if (box.scrollWidth <= box.clientWidth)
            out.push('the matrix does not scroll: the test shows nothing');
        for (const at of [0, (box.scrollWidth - box.clientWidth) / 2, box.scrollWidth]) {
            box.scrollLeft = at;
            const seen = box.getBoundingClientRect();
            for (const th of box.querySelectorAll('th[scope="row"]')) {
                const r = th.getBoundingClientRect();
                if (r.left < seen.left - 0.5 || r.right > seen.right + 0.5)
                    out.push(`${th.textContent} out of view at ${Math.round(at)}`);
            }
        }
        return out;
    });
    assert.deepEqual(hidden, []);
    await done(page);
});

test('the calculator\'s keys are in the order of Tab, and Enter or Space presses the focused one', async () => {
    const page = await open('?set=0,4,7');
    await page.evaluate(() => document.querySelector('#face button').focus());
    const stops = [];
    for (let i = 0; i < 60 && (await page.evaluate(() => document.activeElement.closest('#face') !== null)); ++i) {
        stops.push(await page.evaluate(() => document.activeElement.dataset.control));
        await page.keyboard.press('Tab');
    }
    assert.equal(stops.length, await page.$$eval('#face button', bs => bs.length), `every key once: ${stops}`);
    await page.evaluate(() => [...document.querySelectorAll('#face button')].find(b => b.textContent === 'PF').focus());
    await page.keyboard.press('Enter');
    assert.match(await transcriptOf(page), /PF: {2}0 3 7 \(3-11\)/, 'Enter pressed PF');
    await page.evaluate(() => [...document.querySelectorAll('#face button')].find(b => b.textContent === 'iV').focus());
    await page.keyboard.press('Space');
    assert.match(await transcriptOf(page), /iV: 001110/, 'Space pressed iV');
    await done(page);
});

// The class names on the card and in the set-class panel open that class as a link to the page
// would: the field, the card, the calculator and the address follow, and Back returns.
test('the card\'s class names are links that open their class', async () => {
    const page = await open('?set=0,1,4,6'); // 4-Z15
    const links = await page.$$eval('#card a', as => Object.fromEntries(as.map(a => [a.closest('dd').dataset.key, a.getAttribute('href')])));
    assert.deepEqual(links, { forte_name: '/?set=4-Z15', tn_type: '/?set=4-Z15A', z_partner: '/?set=4-Z29',
                              complement: '/?set=8-Z15', m5_partner: '/?set=4-Z29' });
    await typeSet(page, '0 3 7', 'with'); // given after the links were drawn
    await page.click('#card dd[data-key="z_partner"] a');
    assert.equal(await fieldText(page), '4-Z29');
    assert.equal((await listed(page, 'card')).z_partner, '4-Z15');
    assert.equal(await query(page), '?set=4-Z29&with=0,3,7', 'the comparison stays');
    assert.equal((await displayLines(page))[0].trim(), (await listed(page, 'card')).set, 'keyed into the calculator');
    await page.goBack();
    assert.equal(await fieldText(page), '0 1 4 6');
    assert.equal((await listed(page, 'card')).forte_name, '4-Z15');
    await done(page);
});

test('the set-class panel lists the class\'s forms, subset and superset classes, each a link', async () => {
    const page = await open('?set=0,4,7&with=0,3,7');
    const panel = await page.evaluate(() => ({
        title: document.getElementById('set-class-title').textContent,
        forms: [...document.querySelectorAll('#class-forms a')].map(a => a.textContent),
        current: [...document.querySelectorAll('#class-forms a[aria-current="true"]')].map(a => a.textContent),
        subsets: [...document.querySelectorAll('#class-subsets a')].map(a => a.textContent),
        open: [...document.querySelectorAll('#set-class details[open] summary')].map(s => s.textContent),
        supersets: [...document.querySelectorAll('#class-supersets a')].length,
    }));
    assert.equal(panel.title, 'Set class 3-11');
    assert.equal(panel.forms.length, 24);
    assert.equal(panel.forms[0], 'T0 0 3 7');
    assert.deepEqual(panel.current, ['T7I 0 4 7'], 'the set\'s own form is marked');
    assert.deepEqual(panel.subsets, ['1-1 ×3', '2-3 ×1', '2-4 ×1', '2-5 ×1']);
    assert.deepEqual(panel.open, ['2 pitch classes: 3 subsets in 3 classes', '4 pitch classes: 9 supersets in 9 classes'],
                     'the sizes next to the set\'s are open');
    assert.ok(panel.supersets > 100, `every superset class: ${panel.supersets}`);
    // A class of a size shown closed opens as well, and its link keeps the comparison.
    await page.click('#class-supersets details:not([open]) summary'); // 5 pitch classes
    const link = await page.$('#class-supersets details:nth-child(2)[open] a');
    const name = await link.evaluate(a => a.textContent.split(' ')[0]);
    assert.match(await link.evaluate(a => a.getAttribute('href')), /&with=0,3,7$/);
    await link.click();
    assert.equal((await listed(page, 'card')).forte_name, name);
    assert.equal(await page.$eval('#set-class-title', h => h.textContent), `Set class ${name}`);
    // A form opens that set.
    await page.goBack();
    await page.click('#class-forms li:nth-child(2) a');
    assert.equal(await fieldText(page), '1 4 8');
    assert.equal((await displayLines(page))[0].trim(), '1 4 8');
    await done(page);
});

test('the piano keyboard toggles pitch classes by touch and by keyboard', async () => {
    const page = await open('?set=0,4,7', 390, 844);
    await page.setViewport({ width: 390, height: 844, hasTouch: true }); // reloads the page
    await page.waitForSelector('body[data-ready="true"]');
    const lit = () => page.$$eval('#piano .target', ts =>
        ts.filter(t => t.getAttribute('aria-checked') === 'true').map(t => Number(t.dataset.pc)).sort((a, b) => a - b));
    // A finger on a key where it shows: a black key anywhere, a white key below the black ones.
    const touch = async pc => {
        const r = await page.$eval(`#piano .target[data-pc="${pc}"]`, t => {
            t.scrollIntoView({ block: 'center' });
            return t.getBoundingClientRect().toJSON();
        });
        const black = await page.$$eval('#piano .key.black', ks => ks[0].getBoundingClientRect().bottom);
        await page.touchscreen.tap(r.x + r.width / 2, r.bottom > black + 1 ? (black + r.bottom) / 2 : r.y + r.height / 2);
    };
    assert.deepEqual(await lit(), [0, 4, 7]);
    await touch(1); // a black key over its white neighbours
    assert.equal(await fieldText(page), '0 4 7 1');
    await touch(4);
    assert.equal(await fieldText(page), '0 7 1');
    assert.deepEqual(await members(page), [0, 1, 7], 'the clock follows');
    // One stop of Tab, on the key last touched; the arrows go up and down by a semitone, round
    // the octave, and Space and Enter toggle.
    await page.evaluate(() => document.querySelector('#clock .target[tabindex="0"]').focus());
    await page.keyboard.press('Tab'); // from the clock
    assert.equal(await page.evaluate(() => document.activeElement.closest('#piano') && document.activeElement.dataset.pc), '4');
    for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft'])
        await page.keyboard.press(key);
    await page.keyboard.press('Space');
    assert.equal(await fieldText(page), '0 7 1 11');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    assert.equal(await fieldText(page), '7 1 11');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.pc), '0', 'the focus stays on its key');
    assert.equal((await displayLines(page))[0].trim(), '7 1 11', 'keyed into the calculator');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.closest('#piano')), null, 'Tab leaves the keyboard');
    await done(page);
});

test('Copy link copies the address of the set, comparison and row; Share hands it to the share sheet', async () => {
    const context = await env.browser.createBrowserContext();
    await context.overridePermissions(env.address, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
        navigator.share = async data => { window.shared = data; };
    });
    await page.goto(`${env.address}?set=0,4,7`);
    await page.waitForSelector('body[data-ready="true"]');
    await typeSet(page, 'Bb D F', 'with');
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Link copied'));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, `${env.address}?set=0,4,7&with=Bb+D+F`);
    assert.equal(await page.$eval('#status', p => p.textContent), `Link copied: ${copied}`);
    const opened = await open(new URL(copied).search);
    assert.equal(await opened.$eval('#with', input => input.value), 'Bb D F');
    assert.equal((await listed(opened, 'relations')).operators, (await listed(page, 'relations')).operators);
    await done(opened);
    assert.equal(await page.$eval('#share', b => b.hidden), false, 'a browser with a share sheet offers it');
    await page.click('#share');
    await page.waitForFunction(() => window.shared);
    assert.deepEqual(await page.evaluate(() => window.shared),
                     { title: 'Morvane: 0 4 7 with 10 2 5', url: copied });
    await context.close();
    const plain = await open();
    assert.equal(await plain.$eval('#share', b => b.hidden), true, 'no share sheet, no Share');
    await done(plain);
});

test('the help page fits a phone and names the page\'s panels', async () => {
    const page = await env.browser.newPage();
    await page.setViewport({ width: 390, height: 844 });
    await page.goto(`${env.address}help.html`);
    const seen = await page.evaluate(() => ({
        wide: document.documentElement.scrollWidth > window.innerWidth,
        text: document.body.textContent,
        icon: !!document.querySelector('link[rel="icon"]'),
    }));
    assert.equal(seen.wide, false);
    assert.equal(seen.icon, true);
    for (const words of ['workbench', 'Compare with', '?set=0,4,7', 'Print'])
        assert.ok(seen.text.includes(words), words);
    // No page of the folder leaves the browser to ask for /favicon.ico.
    await page.goto(`${env.address}Mrv98.html`);
    assert.ok(await page.$('link[rel="icon"]'), 'the manual names its icon');
    await page.close();
});

test('axe-core finds no violation on the workbench', async () => {
    const page = await open('?row=0,11,7,8,3,1,2,10,6,5,4,9&with=0,3,7');
    await page.addScriptTag({ path: axePath });
    await putSet(page, 'C4 G4 E4 D4', 'contour-sequence');
    await putSet(page, '11 10 6 3 1 8 2 7 9 0 4 5', 'row-to');
    for (const [state, next] of [['a row, mapped, and a contour', '0 1 4 6'], ['a segment with its class', 'no set'],
                                 ['a refused text', null]]) {
        const violations = await page.evaluate(async () =>
            (await axe.run(document)).violations.map(v => `${v.id}: ${v.nodes.map(n => n.target).join(' ')}`));
        assert.deepEqual(violations, [], state);
        if (next)
            await typeSet(page, next);
    }
    await done(page);
});

test('axe-core finds no violation on the help page, whose text is its main landmark', async () => {
    const page = await env.browser.newPage();
    await page.goto(`${env.address}help.html`);
    await page.addScriptTag({ path: axePath });
    const violations = await page.evaluate(async () =>
        (await axe.run(document)).violations.map(v => `${v.id}: ${v.nodes.map(n => n.target).join(' ')}`));
    assert.deepEqual(violations, []);
    assert.ok(await page.$eval('main', m => m.contains(document.querySelector('h1'))), 'the text is in <main>');
    await page.close();
});
