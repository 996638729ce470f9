// The stores, in localStorage. Any use of it throws where it is full or forbidden.

const keyOf = (name) => `brivomar/${name}`;

function succeeds(action) {
    try {
        action();
        return true;
    } catch {
        return false;
    }
}

export const storage = {
    read(name) {
        try {
            return localStorage.getItem(keyOf(name));
        } catch {
            return null;
        }
    },

    write(name, text) {
        return succeeds(() => localStorage.setItem(keyOf(name), text));
    },

    setAside(name) {
        return succeeds(() => {
            const key = keyOf(name);
            let copy = 1;
            while (localStorage.getItem(`${key}.damaged-${copy}`) !== null) ++copy;
            localStorage.setItem(`${key}.damaged-${copy}`, localStorage.getItem(key));
            localStorage.removeItem(key);
        });
    },
};
