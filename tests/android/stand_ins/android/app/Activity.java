package android.app;

import android.content.Context;
import android.content.Intent;

public class Activity extends Context {
    public Intent getIntent() {
        return null;
    }

    @Override
    public Context getApplicationContext() {
        return this;
    }

    @Override
    public ClassLoader getClassLoader() {
        return Activity.class.getClassLoader();
    }
}
