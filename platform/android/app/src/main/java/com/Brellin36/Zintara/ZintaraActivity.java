package com.Brellin36.Zintara;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, with the game's native libraries (the game itself is libmain.so). */
public class ZintaraActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "SDL2_image", "main"};
    }
}
