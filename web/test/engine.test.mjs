// The WebAssembly engine, driven as the page drives it (keys pressed, their lines put in a text
// box, the text encoded by the engine), against the native morvane-keys, byte for byte: the key
// sequences of the calculator's own tests and a seeded random set.
// Also the Set panel's card and pictures against the native morvane-set, the workbench's
// relations, row (its forms mapping and rotational array) and contour against morvane-set --with,
// morvane-row and morvane-contour.
// Needs MORVANE_NODE_MODULE (the engine built for Node), MORVANE_KEYS, MORVANE_SET, MORVANE_ROW
// and MORVANE_CONTOUR (native morvane-keys, morvane-set, morvane-row and morvane-contour).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(import.meta.url);
const native = process.env.MORVANE_KEYS;
const M = await require(process.env.MORVANE_NODE_MODULE)();
const sourceTop = new URL('../../', import.meta.url).pathname;

const clearCommands = new Set(['ClearProcessor', 'ClearOutput', 'ClearAll']);

function pairOf(token) {
    const raw = /^key:(\d{1,3}):(\d{1,3})$/.exec(token);
    if (raw && Number(raw[1]) < 256 && Number(raw[2]) < 256)
        return { code: Number(raw[1]), layer: Number(raw[2]) };
    return M.keyNamed(token);
}

// Runs tokens as morvane-keys does; the text box is appended to, its caret at the end.
function runInPage(tokens) {
    const engine = new M.Engine();
    let box = '';
    for (const token of tokens) {
        if (clearCommands.has(token)) {
            if (engine.clear(token))
                box = '';
            continue;
        }
        const { code, layer } = pairOf(token);
        box += engine.press(code, layer, box === '');
    }
    const result = {
        transcript: Buffer.from(M.encodeText(box).bytes),
        state: Buffer.from(engine.stateReport()),
        display: engine.display(),
    };
    engine.delete();
    return result;
}

function runNative(args, program = native) {
    return new Promise((resolve, reject) =>
        execFile(program, args, { encoding: 'buffer', maxBuffer: 1 << 28 }, (error, stdout, stderr) =>
            error ? reject(new Error(`${args.join(' ')}: ${error.message} ${stderr}`)) : resolve(stdout)));
}

// The display lines as the page shows them, from the native report's Display fields.
function nativeDisplay(state) {
    const lines = [];
    for (const line of state.toString('latin1').split('\n')) {
        const m = /^Display[123]=(.*)$/s.exec(line);
        if (m)
            lines.push(M.decodeBytes(Buffer.from(m[1], 'latin1')));
    }
    return lines;
}

async function compare(cases) {
    const queue = cases.slice();
    const failures = [];
    const worker = async () => {
        for (let c; (c = queue.shift());) {
            const [transcript, state] = await Promise.all(
                [runNative(c.tokens), runNative(['--state', ...c.tokens])]);
            const page = runInPage(c.tokens);
            if (!page.transcript.equals(transcript))
                failures.push(`${c.name}: transcript differs`);
            else if (!page.state.equals(state))
                failures.push(`${c.name}: state report differs`);
            else if (JSON.stringify(page.display) !== JSON.stringify(nativeDisplay(state)))
                failures.push(`${c.name}: display lines differ`);
        }
    };
    await Promise.all([1, 2, 3, 4].map(worker));
    assert.deepEqual(failures, [], `${failures.length} of ${cases.length} cases differ`);
}

// Every string in the calculator's and the key driver's tests that is a key sequence.
function testedSequences() {
    const found = new Map();
    for (const folder of ['tests/calc', 'tests/cli']) {
        const dir = join(sourceTop, folder);
        for (const file of readdirSync(dir).filter(f => /\.(cpp|h)$/.test(f))) {
            const source = readFileSync(join(dir, file), 'latin1');
            for (const [, literal] of source.matchAll(/"((?:[^"\\\n]|\\.)*)"/g)) {
                const tokens = literal.split(/\s+/).filter(Boolean);
                if (tokens.length && tokens.every(t => clearCommands.has(t) || pairOf(t)))
                    found.set(literal, { name: `${file}: "${literal}"`, tokens });
            }
        }
    }
    return [...found.values()];
}

// A small fast generator, so the same seed gives the same sequences everywhere.
function mulberry32(seed) {
    return () => {
        seed = (seed + 0x6D2B79F5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

function randomSequences(count, seed) {
    const random = mulberry32(seed);
    const keys = M.keys();
    const numbers = keys.filter(k => /^\d+$/.test(k.caption));
    const pick = list => list[Math.floor(random() * list.length)];
    const cases = [];
    for (let i = 0; i < count; ++i) {
        const tokens = [];
        const length = 1 + Math.floor(random() * 30);
        while (tokens.length < length) {
            const r = random();
            if (r < 0.45) // sets need numbers: half of the keys are number keys
                tokens.push(`key:${pick(numbers).code}:0`);
            else if (r < 0.97) {
                const k = pick(keys);
                tokens.push(`key:${k.code}:${k.layer}`);
            } else if (r < 0.99)
                tokens.push(pick([...clearCommands]));
            else // a pair no key has
                tokens.push(`key:${Math.floor(random() * 256)}:${Math.floor(random() * 3)}`);
        }
        cases.push({ name: `random ${seed}/${i}: ${tokens.join(' ')}`, tokens });
    }
    return cases;
}

test('the calculator tests\' key sequences give the native bytes', async () => {
    const cases = testedSequences();
    console.log(`${cases.length} key sequences from the calculator tests`);
    assert.ok(cases.length > 50, `only ${cases.length} key sequences found in the tests`);
    await compare(cases);
});

test('seeded random key sequences give the native bytes', async () => {
    await compare(randomSequences(3000, 1998));
});

test('the text box round trip keeps every byte but NUL', () => {
    const bytes = Buffer.alloc(255);
    for (let b = 1; b < 256; ++b)
        bytes[b - 1] = b;
    const withoutLineEnds = bytes.filter(b => b !== 10 && b !== 13);
    const text = M.decodeBytes(withoutLineEnds);
    assert.equal(text.length, withoutLineEnds.length);
    assert.ok(Buffer.from(M.encodeText(text).bytes).equals(Buffer.from(withoutLineEnds)));
    assert.equal(M.decodeBytes(Buffer.from('a\r\nb\rc\nd', 'latin1')), 'a\nb\nc\nd');
    assert.equal(M.decodeBytes(Buffer.from([0])), '\uFFFD');
});

test('characters Windows-1252 cannot hold are named once and saved as "?"', () => {
    const { bytes, unencodable } = M.fileBytes('\u0107a\u{1F3B5}\u0107\n€');
    assert.equal(unencodable, '\u0107\u{1F3B5}');
    assert.equal(Buffer.from(bytes).toString('latin1'), '?a??\r\n\x80\r\n');
});

test('Open reads files by the desktop\'s line rules and limit', () => {
    const read = (...pieces) => {
        const reader = new M.FileReader();
        let text = '';
        for (const p of pieces) {
            assert.ok(reader.add(Buffer.from(p, 'latin1')));
            text += reader.takeText();
        }
        reader.finish();
        text += reader.takeText();
        const broken = reader.brokenLines();
        reader.delete();
        return { text, broken };
    };
    const cases = [
        ['CR LF split between two pieces is one line end', ['a\r', '\nb'], 'a\nb\n'],
        ['CR then CR LF is an empty line between', ['a\r\r\nb'], 'a\n\nb\n'],
        ['a last line without an end is a line', ['x'], 'x\n'],
        ['an empty file adds nothing', [], ''],
        ['Windows-1252 bytes are read as their characters', ['\x80\x97\xA0\r\n'], '€—\u00A0\n'],
    ];
    for (const [name, pieces, expected] of cases)
        assert.equal(read(...pieces).text, expected, name);

    const most = M.maxLineLength();
    const long = read('y'.repeat(2 * most + 5), '\n', 'z');
    assert.deepEqual(long.text.split('\n').map(l => l.length), [most, most, 5, 1, 0]);
    assert.equal(long.broken, 1);

    const reader = new M.FileReader();
    const piece = new Uint8Array(1 << 24).fill(0x78);
    let taken = 0;
    while (reader.add(piece)) {
        taken += piece.length;
        reader.takeText();
    }
    assert.equal(taken, M.maxFileSize(), 'the file is refused with the piece that passes the limit');
    assert.equal(reader.bytesRead(), M.maxFileSize());
    reader.delete();
});

test('the Set panel\'s card, clock, Tonnetz and staff are the native morvane-set\'s, byte for byte', async t => {
    if (!M.cardText) {
        t.skip('this engine has no Set panel');
        return;
    }
    const random = mulberry32(12);
    const sets = [[0, 4, 7], [0, 1, 4, 6], [0, 1, 3, 4, 6, 7, 9, 10], [...Array(12).keys()], [11],
                  [0, 2, 4, 5, 7, 9, 11], [7, 4, 0, 7]];
    while (sets.length < 60) {
        const mask = 1 + Math.floor(random() * 4095);
        const pcs = [...Array(12).keys()].filter(pc => mask & (1 << pc));
        sets.push(pcs.sort(() => random() - 0.5));
    }
    const folder = mkdtempSync(join(tmpdir(), 'morvane-set-'));
    const failures = [];
    try {
        for (const [i, pcs] of sets.entries()) {
            const clock = join(folder, `clock${i}.svg`);
            const sharps = join(folder, `sharps${i}.svg`);
            const flats = join(folder, `flats${i}.svg`);
            const tonnetz = join(folder, `tonnetz${i}.svg`);
            const args = pcs.map(String);
            const [card, flatCard] = await Promise.all([
                runNative(['--clock-svg', clock, '--staff-svg', sharps, '--tonnetz-svg', tonnetz, ...args],
                          process.env.MORVANE_SET),
                runNative(['--flats', '--staff-svg', flats, ...args], process.env.MORVANE_SET)]);
            const name = pcs.join(' ');
            // The program says first how it read the set, as the engine's reader does.
            const [readAs, ...lines] = card.toString('utf8').split('\n');
            if (readAs !== `read_as: ${M.readSet(args.join(' ')).account.replace(/^read as /, '')}`)
                failures.push(`${name}: read_as`);
            if (lines.join('\n') !== M.cardText(pcs, false))
                failures.push(`${name}: card`);
            if (flatCard.toString('utf8').split('\n').slice(1).join('\n') !== M.cardText(pcs, true))
                failures.push(`${name}: card with flats`);
            if (readFileSync(tonnetz, 'utf8') !== M.tonnetzSvg(pcs, null))
                failures.push(`${name}: Tonnetz`);
            if (readFileSync(clock, 'utf8') !== M.clockSvg(pcs))
                failures.push(`${name}: clock`);
            if (readFileSync(sharps, 'utf8') !== M.staff(pcs, [], false).svg)
                failures.push(`${name}: staff`);
            if (readFileSync(flats, 'utf8') !== M.staff(pcs, [], true).svg)
                failures.push(`${name}: staff with flats`);
        }
        // The Tonnetz with the shortest path to a second triad (none to a set that is no triad).
        const triad = () => {
            const root = Math.floor(random() * 12);
            return [root, root + (random() < 0.5 ? 3 : 4), root + 7].map(pc => pc % 12);
        };
        const pairs = [[[0, 4, 7], [0, 4, 7]], [[0, 4, 7], [10, 1, 5]], [[0, 4, 7], [0, 1, 3]]];
        while (pairs.length < 16)
            pairs.push([triad(), triad()]);
        for (const [i, [x, y]] of pairs.entries()) {
            const file = join(folder, `path${i}.svg`);
            await runNative(['--tonnetz-svg', file, ...x.map(String), '--with', ...y.map(String)],
                            process.env.MORVANE_SET);
            if (readFileSync(file, 'utf8') !== M.tonnetzSvg(x, y))
                failures.push(`${x.join(' ')} with ${y.join(' ')}: Tonnetz`);
        }
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
    assert.deepEqual(failures, []);
});

// The page's shell is the desktop's: the same commands, shortcuts, titles and texts.
test('the shell: tool commands, their keyboard, titles and messages come from the engine', () => {
    const tools = new Map(M.tools().map(t => [t.control, t]));
    assert.deepEqual([...tools.keys()].sort(),
                     ['BitBtn1', 'BitBtn10', 'BitBtn11', 'BitBtn3', 'BitBtn4', 'BitBtn8', 'BitBtn9',
                      'SetButton']);
    assert.equal(tools.get('BitBtn1').toolTip, 'open file (Ctrl+O)');
    assert.equal(tools.get('BitBtn9').toolTip, 'clear output window');
    assert.ok(tools.get('BitBtn9').followsOutput && !tools.get('BitBtn1').followsOutput);
    for (const row of [...M.keys(), ...tools.values()])
        assert.equal(row.toolTip, row.toolTip.trim(), row.control);

    const cases = [
        // code, shift, ctrl, alt -> control
        ['KeyO', false, true, false, 'BitBtn1'],
        ['KeyS', false, true, false, 'BitBtn3'],
        ['KeyP', false, true, false, 'BitBtn4'],
        ['Escape', false, false, false, 'BitBtn8'],
        ['F1', false, false, false, 'BitBtn11'],
        ['KeyO', true, true, false, ''],
        ['Escape', true, false, false, ''],
        ['KeyF', true, false, true, ''],
    ];
    for (const [code, shift, ctrl, alt, control] of cases)
        assert.equal(M.commandControl(code, shift, ctrl, alt), control, `${code} ${shift} ${ctrl} ${alt}`);
    assert.equal(M.keyboardControl('Home', 'Home', true, false, true), 'BitBtn5');
    assert.equal(M.keyboardControl('End', 'End', true, false, true), 'BitBtn7');
    assert.equal(M.keyboardControl('ArrowLeft', 'ArrowLeft', true, false, true), '',
                 'Alt+Shift+Left is a window manager\'s');
    assert.equal(M.keyboardControl('F', 'KeyF', true, false, true), 'Button54');

    assert.equal(M.outputTitle('', false), 'Output');
    assert.equal(M.outputTitle('', true), 'Saida');
    assert.equal(M.outputTitle('été.txt', true), 'Saida [été.txt]');
    assert.ok(M.unencodablePrompt('Δ🎵').includes('Δ (U+0394)  🎵 (U+1F3B5)'));
    assert.equal(M.brokenLinesNotice('f.txt', 2),
                 `In f.txt, 2 lines were longer than ${M.maxLineLength()} characters and broken `
                 + 'into lines of that length. Saving writes them broken.');
    assert.equal(M.tooLarge('big.txt'), `Cannot read the file big.txt:\nit is larger than `
                 + `${M.maxFileSize() / 1048576} MiB, too large for a transcript`);
    assert.equal(M.defaultFileName(), 'Saida.txt');
});

// The workbench's comparison and row, as "key: value" lines, against the native programs' text:
// the page shows the same values the programs print.
test('the workbench\'s relations and row are the native morvane-set --with\'s and morvane-row\'s', async () => {
    const lines = rows => rows.map(r => `${r.key}: ${r.value}\n`).join('');
    const random = mulberry32(19);
    const randomSet = () => [...Array(12).keys()].filter(() => random() < 0.4);
    const pairs = [[[0, 3, 7], [0, 4, 7]], [[0, 1, 4, 6], [0, 1, 3, 7]], [[], [0]], [[0, 1, 2], [...Array(12).keys()]]];
    while (pairs.length < 30)
        pairs.push([randomSet(), randomSet()]);
    const failures = [];
    for (const [x, y] of pairs) {
        const card = (await runNative([x.join(',') || '0-1', '--with', y.join(',') || '0-1'],
                                      process.env.MORVANE_SET)).toString('utf8');
        const relations = card.slice(card.indexOf('\n\n') + 2);
        if (lines(M.relationRows(x, y)) !== relations)
            failures.push(`${x} with ${y}`);
    }
    // Rows and segments of every length, some with M5 and M7 searched.
    const rows = [[0, 11, 7, 8, 3, 1, 2, 10, 6, 5, 4, 9], [0, 1, 3, 2, 9, 11, 4, 10, 7, 8, 6, 5],
                  [5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11], [7], [11, 10, 2], [0, 3, 6, 9]];
    while (rows.length < 24)
        rows.push([...Array(12).keys()].sort(() => random() - 0.5).slice(0, 1 + Math.floor(random() * 12)));
    for (const [i, row] of rows.entries()) {
        const multiplication = i % 2 === 1;
        const text = (await runNative([row.join(' '), ...(multiplication ? ['--multiplication'] : [])],
                                      process.env.MORVANE_ROW)).toString('utf8')
            .replace(/^read_as: [^\n]*\n/, '');
        const shown = M.row(row, multiplication);
        // The matrix compared by its words: the layout of its columns is the program's.
        const matrixAt = text.indexOf('matrix:\n'), rowAt = text.indexOf('\nrow: ') + 1;
        const words = text.slice(matrixAt, rowAt).split('\n').slice(1, -1).map(line => line.trim().split(/ +/));
        const expected = [shown.top, ...shown.cells.map((cells, i) => [shown.left[i], ...cells.map(String), shown.right[i]]),
                          shown.bottom];
        const properties = text.slice(0, matrixAt) + text.slice(rowAt);
        if (JSON.stringify(words) !== JSON.stringify(expected) || properties !== lines(shown.properties))
            failures.push(`row ${row}`);
        // The forms mapping onto its last matrix row, and the rotational array in each way.
        const to = shown.cells.at(-1);
        const transpositions = { first: [], none: ['--untransposed'], zero: ['--to-zero'] };
        const option = Object.keys(transpositions)[i % 3];
        const report = (await runNative([row.join(' '), ...(multiplication ? ['--multiplication'] : []),
                                         '--rotational-array', ...transpositions[option], '--to', to.join(' ')],
                                        process.env.MORVANE_ROW)).toString('utf8');
        const mapping = M.formsMapping(row, to, multiplication);
        const array = M.rotationalArray(row, option);
        const tail = report.slice(report.indexOf('\nto: ') + 1);
        if (mapping.requirement !== '' || tail !== lines(mapping.fields) + lines(array.fields))
            failures.push(`forms and array of ${row}`);
        if (array.rows.map(r => r.join(' ')).join(' | ') !== array.fields.find(f => f.key === 'rotational_array').value)
            failures.push(`array rows of ${row}`);
    }
    assert.match(M.row([0, 1, 1], false).requirement, /^pitch classes repeated: 1 /, 'a repeat is no segment');
    assert.equal(M.row([0, 1, 2], false).kind, 'segment of 3');
    assert.equal(M.formsMapping([0, 1, 2], [0, 1], false).requirement,
                 'the first is a segment of 3 and the second a segment of 2: a form maps a segment only onto one of its own length');
    assert.equal(M.rotationalArray([0, 0], 'first'), null);
    assert.deepEqual(failures, []);
});

// The contour panel's fields, as "key: value" lines, against the native morvane-contour's text,
// compared with a second sequence or not; a refusal in the native program's words.
test('the contour panel\'s report is the native morvane-contour\'s', async () => {
    const lines = rows => rows.map(r => `${r.key}: ${r.value}\n`).join('');
    const random = mulberry32(87);
    const texts = ['C4 G4 E4 D4 A4 A4 D4', '<0 3 1 2>', '60', '0 4 -1 7', 'Bb3 F#4 Cb4'];
    while (texts.length < 20)
        texts.push(Array.from({ length: 1 + Math.floor(random() * 9) }, () => 55 + Math.floor(random() * 20)).join(' '));
    const failures = [];
    for (const [i, text] of texts.entries()) {
        const withText = i % 2 ? texts[(i + 3) % texts.length] : '';
        const native = (await runNative([text, ...(withText ? ['--with', withText] : [])],
                                        process.env.MORVANE_CONTOUR)).toString('utf8');
        const shown = M.contour(text, withText);
        if (shown.refused || lines(shown.fields) !== native)
            failures.push(withText ? `${text} with ${withText}` : text);
    }
    assert.deepEqual(failures, []);
    const com = M.contour('C4 E4 D4 G4', '').fields.find(field => field.key === 'com');
    assert.deepEqual(com.lists, [[0, 1, 1, 1], [-1, 0, -1, 1], [-1, 1, 0, 1], [-1, -1, -1, 0]]);
    const refused = M.contour('60 C4', '');
    assert.equal(refused.refused, true);
    assert.match(refused.account, /60 C4|MIDI/);
    const badWith = M.contour('60 62', '{0, 4, 7}');
    assert.equal(badWith.refused, false);
    assert.notEqual(badWith.withAccount, undefined);
    assert.equal(badWith.fields.some(field => field.key === 'csim'), false, 'no comparison with a refused text');
});
