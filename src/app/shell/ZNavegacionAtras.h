#pragma once
// A screen of the detail column that can take the column back to the first screen over its root (the summary
// of a point of sale or a distributor). A menu that leaves the master column asks the top screen of the detail
// column for it, so it need not know which area put the screen there.
class ZNavegacionAtras {
public:
    virtual ~ZNavegacionAtras() = default;
    virtual void navigateBack() = 0;

    // The screen's way back when it offers one, else nothing.
    template <class Screen>
    static ZNavegacionAtras* of(Screen* screen) {
        return dynamic_cast<ZNavegacionAtras*>(screen);
    }
};
