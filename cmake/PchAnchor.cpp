// Compiled only to carry the precompiled headers that the other targets reuse.
