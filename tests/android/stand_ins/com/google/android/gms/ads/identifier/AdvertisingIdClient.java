package com.google.android.gms.ads.identifier;

import android.content.Context;

public class AdvertisingIdClient {
    public static final class Info {
        public String getId() {
            return null;
        }
    }

    public static Info getAdvertisingIdInfo(Context context) throws java.io.IOException {
        throw new java.io.IOException("stand-in");
    }
}
