// The transcript box against the browser's own textarea: the same keys typed into both, from the
// same text and caret, leave the same text and caret. The text spans several of the box's blocks
// of lines, and the cases edit across their boundaries. Then a key's lines in a long transcript.
// Needs MORVANE_PAGE (the built page folder).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { start, openAt } from './harness.mjs';

let env;
let page;

const lines = Array.from({ length: 300 }, (_, i) => `line ${i}`);
const text = `${lines.join('\n')}\n`;
const lineStart = n => lines.slice(0, n).join('\n').length + (n ? 1 : 0);
const lineEnd = n => lineStart(n) + lines[n].length;

before(async () => {
    env = await start();
    page = await openAt(env.browser, env.address);
    await page.evaluate(() => {
        const reference = document.createElement('textarea');
        reference.id = 'reference';
        reference.wrap = 'off';
        const style = getComputedStyle(document.getElementById('transcript'));
        for (const property of ['font-family', 'font-size', 'line-height', 'tab-size', 'white-space'])
            reference.style.setProperty(property, style.getPropertyValue(property));
        reference.style.width = '400px';
        reference.style.height = '200px';
        document.body.append(reference);
    });
});

after(async () => { await env?.close(); });

// Steps: a string is typed, ['Key'] pressed, ['Control', 'Key'] pressed together; a
// { insert } puts text at the caret as a paste does.
const cases = [
    { name: 'typing in a line', caret: [lineStart(5) + 2], steps: ['abc'] },
    { name: 'Enter at the last line of a block', caret: [lineEnd(127)], steps: [['Enter'], 'x'] },
    { name: 'Enter twice in the middle of a line', caret: [lineStart(128) + 3], steps: [['Enter'], ['Enter'], 'y'] },
    { name: 'Backspace at the first line of a block', caret: [lineStart(128)], steps: [['Backspace'], 'j'] },
    { name: 'Delete at the last line of a block', caret: [lineEnd(127)], steps: [['Delete'], 'k'] },
    { name: 'typing over a selection across blocks', caret: [lineStart(126) + 2, lineStart(130) + 3], steps: ['Z'] },
    { name: 'Backspace over a selection across blocks', caret: [lineStart(120), lineStart(260)], steps: [['Backspace']] },
    { name: 'typing at the end, on the empty last line', caret: [text.length], steps: ['tail', ['Enter'], 'more'] },
    { name: 'Backspace on the empty last line', caret: [text.length], steps: [['Backspace']] },
    { name: 'Backspace twice at the end', caret: [text.length], steps: [['Backspace'], ['Backspace']] },
    { name: 'select all and type', caret: [7], steps: [['Control', 'a'], ['Backspace'], 'fresh', ['Enter']] },
    { name: 'left arrow across a block boundary', caret: [lineStart(128)], steps: [['ArrowLeft'], 'q'] },
    { name: 'right arrow across a block boundary', caret: [lineEnd(127)], steps: [['ArrowRight'], 'r'] },
    { name: 'down arrow across a block boundary', caret: [lineStart(127) + 3], steps: [['ArrowDown'], 'd'] },
    { name: 'up arrow across a block boundary', caret: [lineStart(128) + 4], steps: [['ArrowUp'], 'u'] },
    { name: 'shift and arrows select across a boundary', caret: [lineStart(127) + 1],
      steps: [['Shift', 'ArrowDown'], ['Shift', 'ArrowRight'], 'S'] },
    { name: 'End and Home', caret: [lineStart(128) + 2], steps: [['End'], 's', ['Home'], 't'] },
    { name: 'several lines put in at once', caret: [lineStart(127) + 2], steps: [{ insert: 'one\ntwo\n' }, 'w'] },
    { name: 'typing undone', caret: [lineStart(3)], steps: ['abc', ['Control', 'z']] },
    { name: 'an empty box', value: '', caret: [0], steps: ['a', ['Enter'], ['Enter'], 'b', ['Backspace'], ['Backspace']] },
    { name: 'a box without a last newline', value: 'one\ntwo', caret: [7], steps: [['Enter'], 'three'] },
];

async function run(id, { value = text, caret, steps }) {
    await page.evaluate((id, value, caret) => {
        const box = document.getElementById(id);
        box.value = value;
        box.focus();
        box.setSelectionRange(caret[0], caret[1] ?? caret[0]);
    }, id, value, caret);
    for (const step of steps) {
        if (typeof step === 'string') {
            await page.keyboard.type(step);
        } else if (step.insert) {
            await page.evaluate(t => document.execCommand('insertText', false, t), step.insert);
        } else {
            for (const key of step)
                await page.keyboard.down(key);
            for (const key of step.slice().reverse())
                await page.keyboard.up(key);
        }
    }
    return page.evaluate(id => {
        const box = document.getElementById(id);
        return { value: box.value, selection: [box.selectionStart, box.selectionEnd] };
    }, id);
}

test('the transcript box edits as a textarea does', async () => {
    const failures = [];
    for (const c of cases) {
        const expected = await run('reference', c);
        const got = await run('transcript', c);
        if (got.value !== expected.value) {
            let at = 0;
            while (got.value[at] === expected.value[at])
                ++at;
            failures.push(`${c.name}: the text differs at ${at}: ${JSON.stringify(got.value.slice(at - 8, at + 16))}`
                          + ` for ${JSON.stringify(expected.value.slice(at - 8, at + 16))}`);
        }
        else if (got.selection.join() !== expected.selection.join())
            failures.push(`${c.name}: the caret is at ${got.selection}, not ${expected.selection}`);
    }
    assert.deepEqual(failures, []);
});

test('a key\'s lines go in at the caret of a long transcript and are shown', async () => {
    const long = Array.from({ length: 10000 }, (_, i) => `  line ${i}`).join('\n') + '\n';
    const seen = await page.evaluate(async long => {
        const box = document.getElementById('transcript');
        const press = (...captions) => captions.forEach(caption => [...document.querySelectorAll('#face button')]
            .find(b => b.textContent === caption).click());
        box.value = long;
        document.getElementById('set').focus();
        document.querySelector('[data-control="BitBtn8"]').click(); // a new set
        press('0', '4', '7', 'PF');
        const atEnd = box.value.slice(long.length);
        await new Promise(r => requestAnimationFrame(r));
        const bottomShown = box.scrollTop + box.clientHeight >= box.scrollHeight - 1;
        const middle = long.indexOf('  line 128\n');
        box.setSelectionRange(middle, middle);
        press('iV');
        return { atEnd, bottomShown, text: box.value, middle,
                 focus: document.activeElement.id, caret: box.selectionStart };
    }, long);
    assert.ok(seen.atEnd.length > 0, 'the key wrote its lines at the end');
    assert.ok(seen.bottomShown, 'the box scrolled to the new lines');
    const added = seen.text.length - long.length - seen.atEnd.length;
    const inserted = seen.text.slice(seen.middle, seen.middle + added);
    assert.equal(seen.text, long.slice(0, seen.middle) + inserted + long.slice(seen.middle) + seen.atEnd);
    assert.match(inserted, /\n$/, 'whole lines went in before line 128');
    assert.equal(seen.caret, seen.middle + added, 'the caret follows the lines');
    assert.equal(seen.focus, 'set', 'the focus stays where it was');
});

test('lines written while the box is out of sight are where it shows when it comes into view', async () => {
    const phone = await openAt(env.browser, env.address, 390, 844); // the output below the fold
    const seen = await phone.evaluate(async () => {
        const box = document.getElementById('transcript');
        const outOfSight = box.getBoundingClientRect().top > window.innerHeight;
        for (const caption of ['0', '4', '7', 'PF'])
            [...document.querySelectorAll('#face button')].find(b => b.textContent === caption).click();
        box.scrollIntoView();
        await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
        const first = box.querySelector('div div').getBoundingClientRect();
        const shown = box.getBoundingClientRect();
        return { outOfSight, inside: first.top >= shown.top && first.bottom <= shown.bottom };
    });
    assert.ok(seen.outOfSight, 'the box starts out of sight');
    assert.ok(seen.inside, 'its first line is in the box');
    await phone.close();
});
