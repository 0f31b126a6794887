// The translation unit that carries the window libraries' precompiled headers.
