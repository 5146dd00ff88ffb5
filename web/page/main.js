// The page's controller: it starts the engine (morvane_web.wasm) and wires the components, the
// face, the output, the status line, the question, the workbench and its sharing. The page draws
// what the engine says and hands every click and key to it: the face, the key pairs, the display
// lines, the transcript's bytes and the reading of files all come from the engine. Nothing here
// decides a rule of the calculator.
import { Face } from './face.js';
import { KeptCopy } from './keptcopy.js';
import { Output } from './output.js';
import { Question } from './question.js';
import { Share } from './share.js';
import { Status } from './status.js';
import './transcript.js';
import { Workbench } from './workbench.js';

// The text boxes of the page (the transcript, the workbench's fields) take typed keys themselves.
const editable = element => element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement
                         || element.isContentEditable === true;

// The engine, or null when it cannot start (then the page says why). From the disk the browser
// fetches no .wasm, so there the engine comes with its code inside its script.
async function loadEngine() {
    const loading = document.getElementById('loading');
    const fail = reason => {
        loading.classList.add('failed');
        loading.textContent = `The calculator cannot start: ${reason}. It needs a browser with`
                              + ' WebAssembly; reload the page to try again.';
        document.body.dataset.ready = 'failed';
        return null;
    };
    if (typeof WebAssembly !== 'object')
        return fail('this browser has no WebAssembly');
    if (location.protocol === 'file:') {
        const script = document.createElement('script');
        script.src = 'morvane_file.js';
        const loaded = new Promise((resolve, reject) => {
            script.onload = resolve;
            script.onerror = () => reject(new Error('its engine (morvane_file.js) did not load'));
        });
        document.head.append(script);
        try {
            await loaded;
        } catch (error) {
            return fail(error.message);
        }
    }
    if (typeof createMorvane !== 'function')
        return fail('its engine (morvane_web.js) did not load');
    try {
        return await createMorvane();
    } catch (error) {
        return fail(`its engine did not load (${error.message || error})`);
    }
}

async function startPage() {
    const M = await loadEngine();
    if (!M)
        return;
    // Claimed before the page takes any key, and offered as it becomes ready.
    const leftBehind = await KeptCopy.claimLeftBehind().catch(() => []); // no storage: none
    const engine = new M.Engine();
    const status = new Status(document.getElementById('status'));
    const say = message => status.say(message);
    const question = new Question(document.getElementById('question'));
    const output = new Output({
        M, engine, question, say, box: document.getElementById('transcript'),
        title: document.getElementById('title'), onCleared: () => showKeyed(),
    });
    let workbench = null; // made once the face can take the keys of the address's set

    // What the page does for each command of the engine's tool buttons; their hints,
    // shortcuts and texts are the engine's.
    const runs = {
        Open: () => output.openFile(),
        Save: () => output.save(),
        Print: () => output.print(),
        ClearProcessor: () => output.clear('ClearProcessor'),
        ClearOutput: () => output.clear('ClearOutput'),
        ClearAll: () => output.clear('ClearAll'),
        SetWindow: () => workbench.focus(),
        Help: () => window.open('help.html', '_blank'),
    };
    const commands = Object.fromEntries(M.tools().map(t => [t.control, { ...t, run: runs[t.command] }]));

    function press(key) {
        const lines = engine.press(key.code, key.layer, output.empty);
        if (lines)
            output.insert(lines);
        showKeyed();
        status.refusal(engine.refusal());
    }

    // The display lines, and the workbench following the set the calculator shows as current.
    function showKeyed() {
        face.show(engine.display());
        workbench?.follow();
    }

    // Starts a new set as Esc and the number keys would.
    function keyIn(pcs) {
        output.clear('ClearProcessor');
        for (const pc of pcs)
            press(M.keyNamed(String(pc)));
    }

    const face = new Face(document.getElementById('face'), M, { press, commands });
    face.show(engine.display());
    listen({ M, engine, face, commands, question, output, press, say });
    workbench = new Workbench(M, { shownSet: () => engine.shownSet(), keyIn, say });
    new Share({ copyButton: document.getElementById('copy-link'), shareButton: document.getElementById('share'),
                say, title: () => workbench.describe() });
    workbench.start();
    document.getElementById('loading').remove();
    document.body.dataset.ready = 'true';
    output.offerKeptCopies(leftBehind);
}

// The keyboard, Paste and Copy of the calculator, and the kept copy written as the page goes.
function listen({ M, engine, face, commands, question, output, press, say }) {
    // The calculator takes the keyboard unless the transcript has the focus.
    document.addEventListener('keydown', event => {
        if (event.defaultPrevented || question.open) // a question's keys are its own
            return;
        const typing = editable(event.target);
        const ctrl = event.ctrlKey || event.metaKey;
        // In the transcript only the Ctrl commands and F1 answer: Esc and the others are the
        // text's own keys there.
        const tool = M.commandControl(event.code || event.key, event.shiftKey, ctrl, event.altKey);
        if (tool && (!typing || ctrl || event.key === 'F1')) {
            event.preventDefault();
            if (!ctrl && event.key !== 'F1')
                face.flash(tool);
            commands[tool].run();
            return;
        }
        if (ctrl && !event.altKey)
            return;
        if (typing)
            return;
        // A key of the face reached with Tab takes Space and Enter as a click of itself.
        if ((event.key === ' ' || event.key === 'Enter') && face.holds(event.target))
            return;
        if (event.key === ' ' && event.target instanceof HTMLButtonElement) {
            event.preventDefault(); // a blank presses no key, the focused one neither
            return;
        }
        const control =
            M.keyboardControl(event.key, event.code, event.shiftKey, ctrl, event.altKey);
        const button = control && face.button(control);
        if (!button)
            return;
        event.preventDefault();
        face.flash(control);
        button.click();
    });
    document.addEventListener('paste', event => {
        if (editable(event.target) || question.open)
            return;
        event.preventDefault();
        const pasted = M.pastedKeys(event.clipboardData.getData('text/plain'));
        say(pasted.message);
        for (const key of pasted.keys)
            press(key);
    });
    // Copy takes the calculator's result unless the transcript has the focus or text is selected.
    document.addEventListener('copy', event => {
        if (editable(event.target) || !document.getSelection().isCollapsed)
            return;
        event.preventDefault();
        event.clipboardData.setData('text/plain', engine.copied());
    });
    // Leaving with unsaved changes: the copy is written now, and the browser asks.
    window.addEventListener('beforeunload', event => {
        output.keepNow();
        if (output.modified)
            event.preventDefault();
    });
    window.addEventListener('pagehide', () => output.keepNow());
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden')
            output.keepNow();
    });
}

// Installable and kept for visits without a network, when served: a page from the disk can
// have neither (the browser refuses it the manifest and service workers).
function offerInstall() {
    if (!location.protocol.startsWith('http'))
        return;
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator)
        window.addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
}

offerInstall();
startPage();
