// The workbench: the set as people write it, its card, clock, piano keyboard, Tonnetz, phase
// picture and staff, its relations to a second set, its set class, its row and the contour
// panel. The engine reads the texts and computes every value; the workbench lays them out and
// keeps one state with the calculator and the address: the field's set is the calculator's
// working set, keyed in (keyIn) as Esc and the number keys would whenever it changes here, and a
// key of the calculator writes its set back.
import { Card } from './card.js';
import { Clock } from './clock.js';
import { Contour } from './contour.js';
import { showAccount } from './fieldlists.js';
import { Piano } from './piano.js';
import { Pictures } from './pictures.js';
import { Row } from './row.js';
import { SetClass } from './setclass.js';

const $ = id => document.getElementById(id);
const setText = pcs => pcs.join(' ');
const same = (a, b) => a.length === b.length && a.every((pc, i) => pc === b[i]);

// The address writes a list of numbers with commas (?set=0,4,7); any other text as typed, so
// that note names stay note names (?set=B♭+D+F).
const numbersOnly = /^[\d\s,]+$/;
const addressText = text => (numbersOnly.test(text) ? text.trim().split(/[\s,]+/).join(',')
                                                    : text.trim().replace(/\s+/g, ' '));
const fieldText = value => (/^[\d,]+$/.test(value) ? value.replace(/,/g, ' ') : value);

export class Workbench {
    #M;
    #shownSet;
    #keyIn;
    #say;
    #field = $('set');
    #withField = $('with');
    #flats = $('flats');
    #card;
    #clock;
    #piano;
    #pictures;
    #setClass;
    #row;
    #shown = null; // the pitch classes of the field's set, or null for no set
    #notes = []; // the set's notes as typed ([step, alter] each), none for numbers
    #text = ''; // the field's set as the address writes it
    #with = null; // the second set's pitch classes, or null
    #withText = '';
    #isRow = false; // the set shown is a row
    #audio = null;
    #editing = null; // what is changing the set of the current history entry: 'typing', 'keys'
    #keyingIn = false;

    // shownSet() gives the calculator's current set; keyIn(pcs) starts a set in the calculator
    // as Esc and the number keys would; say(message) puts a message on the status line.
    constructor(M, { shownSet, keyIn, say }) {
        this.#M = M;
        this.#shownSet = shownSet;
        this.#keyIn = keyIn;
        this.#say = say;
        const classLink = (name, label) => this.#link({ set: name }, name, label);
        const setLink = (pcs, label) => this.#link({ set: pcs.join(',') }, setText(pcs), label);
        this.#card = new Card(M, { card: $('card'), beside: $('card-pictures'), relations: $('relations') }, classLink);
        this.#clock = new Clock(M, $('clock'), pc => this.#toggle(pc));
        this.#piano = new Piano(M, $('piano'), pc => this.#toggle(pc));
        // The coefficient is a way of looking, not a new set: it changes the address in place.
        this.#pictures = new Pictures(M, { tonnetz: $('tonnetz'), phase: $('phase'), choice: $('phase-k') },
                                      () => history.replaceState(null, '', this.#address()));
        this.#setClass = new SetClass(M, $('set-class'), { classLink, setLink });
        this.#row = new Row(M, classLink);
        new Contour(M);
        this.#listen();
    }

    // Opens the set of the address, keyed into the calculator. Text typed in a field while the
    // engine loaded is read instead of the address's, and the address follows it.
    start() {
        window.addEventListener('popstate', () => this.#openAddress());
        const typed = this.#field.value !== '' || this.#withField.value !== '';
        this.#openAddress({ keepTyped: true });
        if (typed)
            history.replaceState(null, '', this.#address());
    }

    // After each key of the calculator: its current set goes into the field.
    follow() {
        if (this.#keyingIn)
            return;
        const pcs = this.#shownSet();
        if (this.#shown ? same(pcs, this.#shown) : !pcs.length)
            return;
        this.#showSet(pcs.length ? pcs : null);
        this.#remember('keys');
    }

    focus() { this.#field.focus(); }

    // What the page shares: the set and the second set, as the field reads them.
    describe() {
        const set = this.#shown ? setText(this.#shown) : 'no set';
        return `Morvane: ${set}${this.#with ? ` with ${setText(this.#with)}` : ''}`;
    }

    // A field's text read; its account, or why it was refused, goes under it. The browser folds
    // Unicode's compatibility forms first (NFKC), which the engine's own table knows only in part.
    // {pitchClasses, empty}, or null for a refused text.
    #read(input, account) {
        const text = input.value.normalize('NFKC').trim();
        if (!text) {
            this.#account(input, account, '', false);
            return { pitchClasses: [], empty: true };
        }
        const result = this.#M.readSet(text);
        this.#account(input, account, result.account, result.refused);
        return result.refused ? null : result;
    }

    #account(input, account, text, refused) {
        showAccount(input, account, text, refused);
    }

    // The field's text read into the workbench and keyed into the calculator: a text that reads
    // is its set, an empty or refused one no set.
    #readField() {
        const result = this.#read(this.#field, $('account'));
        const set = result && !result.empty ? result.pitchClasses : null;
        this.#shown = set;
        this.#notes = set ? result.notes : [];
        this.#text = set ? this.#field.value : '';
        this.#showCard();
        this.#keyInShown();
    }

    #readWith() {
        const result = this.#read(this.#withField, $('with-account'));
        this.#with = result && !result.empty ? result.pitchClasses : null;
        this.#withText = this.#with ? this.#withField.value : '';
    }

    #flatsOn() { return this.#flats.getAttribute('aria-pressed') === 'true'; }

    #showCard() {
        const pcs = this.#shown;
        $('no-set').hidden = !!pcs;
        $('card').hidden = !pcs;
        $('card-pictures').hidden = !pcs;
        if (pcs)
            this.#card.show(pcs, this.#notes, this.#flatsOn());
        this.#clock.show(pcs ?? []);
        this.#piano.show(pcs ?? []);
        this.#showStaff();
        this.#showRelations();
        this.#setClass.show(pcs);
        this.#isRow = this.#row.show(pcs ?? []);
    }

    // The staff spells the set as it was typed; numbers by the engine's rule.
    #showStaff() {
        const staff = $('staff');
        const pcs = this.#shown ?? [];
        const { svg, names } = this.#M.staff(pcs, this.#notes, this.#flatsOn());
        staff.innerHTML = svg;
        staff.setAttribute('aria-label', `Staff: ${names.length ? names.join(' ') : 'no notes'} from middle C`);
    }

    // The relations to the second set, and the pictures, whose Tonnetz draws the path to it.
    #showRelations() {
        const pcs = this.#shown ?? [];
        this.#card.showRelations(pcs, this.#shown && this.#with);
        this.#pictures.show(pcs, this.#shown && this.#with);
    }

    // The address holds the state: ?set= (or ?row= for a row), &with= and the phase picture's
    // coefficient (&phase=, unless f1); changes replace those of the workbench's own.
    #address(changes = {}) {
        const params = new URLSearchParams();
        if (this.#shown)
            params.set(this.#isRow ? 'row' : 'set', addressText(this.#text));
        if (this.#with)
            params.set('with', addressText(this.#withText));
        if (this.#pictures.coefficient !== 1)
            params.set('phase', String(this.#pictures.coefficient));
        for (const [name, value] of Object.entries(changes)) {
            if (name === 'set')
                params.delete('row');
            params.set(name, value);
        }
        const query = params.toString().replace(/%2C/g, ',');
        return `${location.pathname}${query ? `?${query}` : ''}`;
    }

    // A link to the workbench with the address's changes: followed in place, as a link to the
    // page would be (one history entry), unless the browser is asked to open it elsewhere. Its
    // address is made again as a pointer or the focus comes to it, so that it keeps a second
    // set given since it was drawn.
    #link(changes, text, label) {
        const link = document.createElement('a');
        const update = () => { link.href = this.#address(changes); };
        update();
        link.textContent = text;
        if (label)
            link.setAttribute('aria-label', label);
        link.addEventListener('pointerdown', update);
        link.addEventListener('focus', update);
        link.addEventListener('click', event => {
            if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey)
                return;
            event.preventDefault();
            update();
            history.pushState(null, '', link.href);
            this.#openAddress();
            this.#field.scrollIntoView({ block: 'nearest' });
        });
        return link;
    }

    // One history entry for a run of typing, or of the calculator's keys; a finished set (Enter,
    // leaving the field, a click on the clock) ends the run. So Back returns to the set before.
    #remember(by = null) {
        const url = this.#address();
        if (this.#editing && (by === this.#editing || by === null))
            history.replaceState(null, '', url);
        else if (url !== `${location.pathname}${location.search}`)
            history.pushState(null, '', url);
        this.#editing = by;
    }

    // A set shown without being typed (from the keys, the clock or the piano): the field says
    // it in numbers, and there is no reading of it to account for.
    #showSet(pcs) {
        this.#shown = pcs;
        this.#notes = [];
        this.#field.value = pcs ? setText(pcs) : '';
        this.#text = this.#field.value;
        this.#account(this.#field, $('account'), '', false);
        this.#showCard();
    }

    // The calculator takes the workbench's set, unless it holds it already.
    #keyInShown(always = false) {
        const pcs = this.#shown ?? [];
        if (always || !same(pcs, this.#shownSet()))
            this.#keyInSet(pcs);
    }

    #keyInSet(pcs) {
        this.#keyingIn = true;
        try {
            this.#keyIn(pcs);
        } finally {
            this.#keyingIn = false;
        }
    }

    #toggle(pc) {
        const shown = this.#shown ?? [];
        const next = shown.includes(pc) ? shown.filter(p => p !== pc) : [...shown, pc];
        this.#showSet(next.length ? next : null);
        this.#keyInShown();
        this.#remember();
    }

    #listen() {
        const field = this.#field;
        field.addEventListener('input', () => {
            this.#readField();
            this.#remember('typing');
        });
        // Enter starts the set afresh in the calculator, as Esc and the number keys would.
        field.addEventListener('keydown', event => {
            if (event.key !== 'Enter')
                return;
            event.preventDefault();
            this.#keyInShown(true);
            this.#remember();
        });
        field.addEventListener('change', () => this.#remember());
        this.#withField.addEventListener('input', () => {
            this.#readWith();
            this.#showRelations();
            this.#remember('typing');
        });
        this.#withField.addEventListener('change', () => this.#remember());
        this.#flats.addEventListener('click', () => {
            this.#flats.setAttribute('aria-pressed', String(!this.#flatsOn()));
            this.#showStaff();
            if (this.#shown)
                this.#card.show(this.#shown, this.#notes, this.#flatsOn()); // a triad's name is spelled as the staff
        });
        $('play').addEventListener('click', () => this.#play());
    }

    #play() {
        const M = this.#M;
        const pcm = M.samples(this.#shown ?? []);
        if (!pcm.length)
            return;
        try {
            this.#audio = this.#audio || new AudioContext();
            const buffer = this.#audio.createBuffer(1, pcm.length, M.sampleRate());
            const channel = buffer.getChannelData(0);
            for (let i = 0; i < pcm.length; ++i)
                channel[i] = pcm[i] / 32768;
            const source = this.#audio.createBufferSource();
            source.buffer = buffer;
            source.connect(this.#audio.destination);
            source.start();
        } catch (error) {
            this.#say(M.noSound(error.message));
        }
    }

    // The fields from the address (a field the user typed in meanwhile, if keepTyped, keeps
    // its text), read and keyed in.
    #openAddress({ keepTyped = false } = {}) {
        const params = new URLSearchParams(location.search);
        if (!(keepTyped && this.#field.value))
            this.#field.value = fieldText(params.get('row') ?? params.get('set') ?? '');
        if (!(keepTyped && this.#withField.value))
            this.#withField.value = fieldText(params.get('with') ?? '');
        this.#pictures.choose(params.get('phase'));
        this.#readWith();
        this.#readField();
        this.#editing = null;
    }
}
