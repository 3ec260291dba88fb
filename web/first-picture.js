// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A document for Node.js, as much of one as the page's code uses while it
// builds its first state (FirstPicture.cpp), and that state as HTML: the
// body's innerHTML. Properties that the browser writes into the markup
// (id, class, tabindex, hidden, checked, ...) are attributes here; an
// answer field's value and styles set by the page are not part of it.
'use strict';
// In the JavaScript that emscripten's optimizer reads: no ?. and no ??.

(() => {
    const escape = (text, quotes) => {
        const escaped = String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
        return quotes ? escaped.replace(/"/g, '&quot;') : escaped;
    };
    const empty = new Set(['input', 'br', 'img', 'meta', 'link']);

    class Text {
        constructor(data) {
            this.data = data;
            this.parentNode = null;
        }

        get textContent() { return this.data; }
        get outerHTML() { return escape(this.data, false); }
    }

    // An attribute for a property of the same meaning.
    const reflect = (attribute) => ({
        get() { return this.hasAttribute(attribute) ? this.getAttribute(attribute) : ''; },
        set(value) { this.setAttribute(attribute, value); },
    });
    const flag = (attribute) => ({
        get() { return this.hasAttribute(attribute); },
        set(on) { on ? this.setAttribute(attribute, '') : this.removeAttribute(attribute); },
    });

    class Element {
        constructor(tag) {
            this.localName = tag;
            this.attributes = new Map();
            this.childNodes = [];
            this.parentNode = null;
            this.style = { setProperty() {} };
            this.inputValue = '';
        }

        getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
        setAttribute(name, value) { this.attributes.set(name, String(value)); }
        removeAttribute(name) { this.attributes.delete(name); }
        hasAttribute(name) { return this.attributes.has(name); }
        addEventListener() {}

        get children() { return this.childNodes.filter((node) => node instanceof Element); }

        append(...nodes) {
            for (const node of nodes) {
                if (node.parentNode)
                    node.parentNode.childNodes.splice(node.parentNode.childNodes.indexOf(node), 1);
                node.parentNode = this;
                this.childNodes.push(node);
            }
        }

        remove() {
            if (this.parentNode)
                this.parentNode.childNodes.splice(this.parentNode.childNodes.indexOf(this), 1);
            this.parentNode = null;
        }

        get textContent() { return this.childNodes.map((node) => node.textContent).join(''); }
        set textContent(text) {
            this.childNodes.forEach((node) => { node.parentNode = null; });
            this.childNodes = text === '' ? [] : [new Text(text)];
            this.childNodes.forEach((node) => { node.parentNode = this; });
        }

        // An answer field's value is what the pupil types, not markup; a
        // button's is its attribute.
        get value() { return this.localName === 'input' ? this.inputValue : this.getAttribute('value') || ''; }
        set value(value) {
            if (this.localName === 'input')
                this.inputValue = String(value);
            else
                this.setAttribute('value', value);
        }

        get innerHTML() { return this.childNodes.map((node) => node.outerHTML).join(''); }
        get outerHTML() {
            const attributes = [...this.attributes].map(([name, value]) => (value === '' ? ` ${name}` : ` ${name}="${escape(value, true)}"`));
            const open = `<${this.localName}${attributes.join('')}>`;
            return empty.has(this.localName) ? open : `${open}${this.innerHTML}</${this.localName}>`;
        }
    }

    Object.defineProperties(Element.prototype, {
        id: reflect('id'),
        className: reflect('class'),
        type: reflect('type'),
        href: reflect('href'),
        tabIndex: reflect('tabindex'),
        spellcheck: reflect('spellcheck'),
        hidden: flag('hidden'),
        checked: flag('checked'),
        open: flag('open'),
    });

    const body = new Element('body');
    globalThis.document = {
        body,
        documentElement: new Element('html'),
        readyState: 'loading',
        title: '',
        createElement: (tag) => new Element(tag),
        // Nothing to take over while the first picture is written.
        querySelector: () => null,
        querySelectorAll: () => [],
        addEventListener() {},
    };
    globalThis.window = globalThis;
    globalThis.addEventListener = () => {};
    globalThis.matchMedia = () => ({ matches: false });
    globalThis.location = { search: '' };
    globalThis.requestAnimationFrame = () => 0;
    // For the page's security policy: a text's SHA-256 in base64.
    globalThis.mireloSha256 = (text) => require('crypto').createHash('sha256').update(text, 'utf8').digest('base64');
})();
