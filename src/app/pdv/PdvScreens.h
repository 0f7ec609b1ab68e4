#pragma once
// Puts the point-of-sale list into the shell's screen registry: "Mis Clientes" and the other openers open it.
class PdvScreens {
public:
    static void install();
};
