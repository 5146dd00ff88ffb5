// The page draws what the engine says and hands every click and key to it: the face, the key
// pairs, the display lines, the transcript's bytes and the reading of files all come from the
// engine (morvane_web.wasm). Nothing here decides a rule of the calculator.
'use strict';

(async () => {
    const M = await createMorvane();
    const engine = new M.Engine();
    const box = document.getElementById('transcript');
    const status = document.getElementById('status');
    const title = document.getElementById('title');
    let fileName = '';
    let titled = false; // cleared or named once: the title is no longer the first one

    // What the page does for each command of the engine's tool buttons; their hints,
    // shortcuts and texts are the engine's.
    const runs = {
        Open: () => openFile(),
        Save: () => save(),
        Print: () => print(),
        ClearProcessor: () => clear('ClearProcessor'),
        ClearOutput: () => clear('ClearOutput'),
        ClearAll: () => clear('ClearAll'),
        SetWindow: () => toggleSetPanel(),
        Help: () => window.open('Mrv98.html', '_blank'),
    };
    const commands = Object.fromEntries(M.tools().map(t => [t.control, { ...t, run: runs[t.command] }]));

    const buttons = new Map(); // control name -> button
    const displays = [];

    function place(element, panel, control) {
        const s = element.style;
        s.left = `calc(var(--u) * ${panel.x + control.x})`;
        s.top = `calc(var(--u) * ${panel.y + control.y})`;
        s.width = `calc(var(--u) * ${control.width})`;
        s.height = `calc(var(--u) * ${control.height})`;
    }

    function buildFace() {
        const face = M.face();
        const root = document.getElementById('face');
        const keyRows = new Map(M.keys().map(k => [k.control, k]));
        for (const panel of face.panels) {
            const div = document.createElement('div');
            div.className = panel.strip ? 'panel strip' : 'panel';
            place(div, { x: 0, y: 0 }, panel);
            root.append(div);
        }
        for (const control of face.controls) {
            const panel = face.panels[control.panel];
            if (control.label) {
                const line = document.createElement('output');
                line.className = 'display';
                line.id = `display${displays.length + 1}`;
                place(line, panel, control);
                displays.push(line);
                root.append(line);
                continue;
            }
            const button = document.createElement('button');
            button.type = 'button';
            button.tabIndex = -1;
            // A click leaves the focus where it was: a focused button would take Space and
            // Return for a click of itself.
            button.addEventListener('mousedown', event => event.preventDefault());
            button.dataset.control = control.name;
            place(button, panel, control);
            if (control.picture) {
                button.style.backgroundImage = `url("icons/${control.picture}.svg")`;
            }
            const key = keyRows.get(control.name);
            if (key) {
                button.textContent = key.caption;
                button.title = key.toolTip;
                button.addEventListener('click', () => press(key));
                if (!key.caption)
                    button.setAttribute('aria-label', key.hint.trim());
            } else if (commands[control.name]) {
                const command = commands[control.name];
                button.title = command.toolTip;
                button.setAttribute('aria-label', command.hint.trim());
                button.addEventListener('click', command.run);
            }
            buttons.set(control.name, button);
            root.append(button);
        }
    }

    function showDisplay() {
        engine.display().forEach((line, i) => { displays[i].value = line; });
    }

    // The lines a key writes go in where the engine says (at the caret, never splitting a
    // line), as typed text does: the box lays out only what changed and shows the caret. The
    // focus goes back where it was.
    function insertAtCaret(text) {
        const place = M.linePlace(box.value, box.selectionStart, box.selectionEnd, text);
        const focused = document.activeElement;
        if (focused !== box)
            box.focus({ preventScroll: true });
        box.setSelectionRange(place.from, place.to);
        if (!document.execCommand('insertText', false, place.text))
            box.setRangeText(place.text, place.from, place.to, 'end');
        if (focused === box)
            return;
        if (focused && focused !== document.body)
            focused.focus({ preventScroll: true });
        else
            box.blur();
    }

    function press(key) {
        const lines = engine.press(key.code, key.layer, box.value === '');
        if (lines)
            insertAtCaret(lines);
        showDisplay();
        showSet();
        sayRefusal(engine.refusal());
    }

    // The engine's word on a key that did nothing; a key that works takes away only that word.
    let refusalShown = '';
    function sayRefusal(text) {
        if (text)
            say(text);
        else if (refusalShown && status.textContent === refusalShown)
            say('');
        refusalShown = text;
    }

    // The Set panel follows the set the calculator shows as current.
    const setPanel = M.cardText ? document.getElementById('set') : null;
    let shown = null;
    let audio = null;

    function showSet(force = false) {
        if (!setPanel)
            return;
        const pcs = engine.shownSet();
        if (!force && shown && pcs.join() === shown.join())
            return;
        shown = pcs;
        showCard(pcs);
        document.getElementById('clock').innerHTML = M.clockSvg(pcs);
        showStaff();
    }

    // The card as a table: each field's label beside its value, and a field's note under it.
    function showCard(pcs) {
        const rows = [];
        const row = (label, value, note) => {
            const tr = document.createElement('tr');
            const th = document.createElement('th');
            const td = document.createElement('td');
            th.scope = 'row';
            th.textContent = label;
            td.textContent = value;
            if (note)
                td.className = 'note';
            tr.append(th, td);
            rows.push(tr);
        };
        for (const field of M.cardFields(pcs)) {
            row(field.label, field.value, false);
            if (field.note)
                row('', field.note, true);
        }
        document.getElementById('card').replaceChildren(...rows);
    }

    function showStaff() {
        const flats = document.getElementById('flats').checked;
        document.getElementById('staff').innerHTML = M.staffSvg(shown, flats);
    }

    function clockClick(event) {
        const svg = event.currentTarget.querySelector('svg');
        if (!svg)
            return;
        const r = svg.getBoundingClientRect();
        const view = svg.viewBox.baseVal;
        const pc = M.clockPitchClass((event.clientX - r.left) / r.width * view.width + view.x,
                                     (event.clientY - r.top) / r.height * view.height + view.y);
        const key = pc >= 0 && M.keyNamed(String(pc)); // the number key of that pitch class
        if (key)
            press(key);
    }

    function play() {
        const pcm = M.samples(shown);
        if (!pcm.length)
            return;
        try {
            audio = audio || new AudioContext();
            const buffer = audio.createBuffer(1, pcm.length, M.sampleRate());
            const channel = buffer.getChannelData(0);
            for (let i = 0; i < pcm.length; ++i)
                channel[i] = pcm[i] / 32768;
            const source = audio.createBufferSource();
            source.buffer = buffer;
            source.connect(audio.destination);
            source.start();
            say('');
        } catch (error) {
            say(M.noSound(error.message));
        }
    }

    function toggleSetPanel() {
        if (!setPanel)
            return;
        setPanel.hidden = !setPanel.hidden;
        if (!setPanel.hidden) {
            showSet(true);
            setPanel.scrollIntoView({ block: 'nearest' });
        }
    }

    function buildSetPanel() {
        if (!setPanel)
            return;
        setPanel.hidden = false;
        document.getElementById('clock').addEventListener('click', clockClick);
        document.getElementById('flats').addEventListener('change', showStaff);
        document.getElementById('play').addEventListener('click', play);
        showSet(true);
    }

    function say(message) { status.textContent = message; }

    function showTitle() {
        title.textContent = M.outputTitle(fileName, titled);
    }

    function clear(command) {
        if (engine.clear(command)) {
            box.value = '';
            titled = true;
            showTitle();
        }
        showDisplay();
        showSet();
    }

    function save() {
        const { bytes, unencodable } = M.fileBytes(box.value);
        if (unencodable && !confirm(M.unencodablePrompt(unencodable)))
            return;
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
        link.download = fileName || M.defaultFileName();
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        fileName = link.download;
        titled = true;
        showTitle();
    }

    function openFile() {
        const input = document.getElementById('open-file');
        input.value = '';
        input.click();
    }

    // Reads the file in the pieces the browser gives; the transcript changes only when all of
    // it has been read.
    async function readFile(file) {
        const reader = new M.FileReader();
        try {
            let text = '';
            const pieces = file.stream().getReader();
            for (;;) {
                const { done, value } = await pieces.read();
                if (done)
                    break;
                if (!reader.add(value)) {
                    pieces.cancel();
                    alert(M.tooLarge(file.name));
                    return;
                }
                text += reader.takeText();
            }
            reader.finish();
            text += reader.takeText();
            const place = M.appendPlace(box.value, text);
            box.setRangeText(place.text, place.from, place.to, 'end');
            box.scrollTop = box.scrollHeight;
            fileName = file.name;
            titled = true;
            showTitle();
            clear('ClearProcessor');
            engine.setOriginalPending();
            const broken = reader.brokenLines();
            say(broken ? M.brokenLinesNotice(file.name, broken) : '');
        } catch (error) {
            alert(M.cannotRead(file.name, error.message));
        } finally {
            reader.delete();
        }
    }

    function print() {
        document.getElementById('print-copy').textContent = box.value;
        window.print();
    }

    function flash(button) {
        button.classList.add('pressed');
        setTimeout(() => button.classList.remove('pressed'), 90);
    }

    // The calculator takes the keyboard unless the transcript has the focus.
    function onKeyDown(event) {
        const typing = event.target === box;
        const ctrl = event.ctrlKey || event.metaKey;
        // In the transcript only the Ctrl commands and F1 answer: Esc and the others are the
        // text's own keys there.
        const tool = M.commandControl(event.code || event.key, event.shiftKey, ctrl, event.altKey);
        if (tool && (!typing || ctrl || event.key === 'F1')) {
            event.preventDefault();
            if (!ctrl && event.key !== 'F1')
                flash(buttons.get(tool));
            commands[tool].run();
            return;
        }
        if (ctrl && !event.altKey)
            return;
        if (typing)
            return;
        if (event.key === ' ' && event.target instanceof HTMLButtonElement) {
            event.preventDefault(); // a blank presses no key, the focused one neither
            return;
        }
        const control =
            M.keyboardControl(event.key, event.code, event.shiftKey, ctrl, event.altKey);
        const button = control && buttons.get(control);
        if (!button)
            return;
        event.preventDefault();
        flash(button);
        button.click();
    }

    function onPaste(event) {
        if (event.target === box)
            return;
        event.preventDefault();
        const pasted = M.pastedKeys(event.clipboardData.getData('text/plain'));
        say(pasted.message);
        for (const key of pasted.keys)
            press(key);
    }

    // Copy takes the calculator's result unless the transcript has the focus or text is selected.
    function onCopy(event) {
        if (event.target === box || !document.getSelection().isCollapsed)
            return;
        event.preventDefault();
        event.clipboardData.setData('text/plain', engine.copied());
    }

    buildFace();
    showTitle();
    buildSetPanel();
    showDisplay();
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('paste', onPaste);
    document.addEventListener('copy', onCopy);
    document.getElementById('open-file').addEventListener('change', event => {
        if (event.target.files.length)
            readFile(event.target.files[0]);
    });
    document.body.dataset.ready = 'true';
})();
