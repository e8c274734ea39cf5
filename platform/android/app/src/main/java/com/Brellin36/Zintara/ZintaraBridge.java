package com.Brellin36.Zintara;

import android.app.Activity;
import android.content.Context;
import android.content.Intent;
import com.google.android.gms.ads.identifier.AdvertisingIdClient;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * The Java side of the game's AndroidBridge: each static method is one call the C++ side makes
 * through JNI (platform/android/jni_android_bridge.cpp). A call that fails throws; the C++ side
 * clears the exception and returns its text as the call's error. Answers that come later arrive
 * through the native methods, from any thread; the C++ side hands them to the game thread.
 */
public final class ZintaraBridge {
    private ZintaraBridge() {}

    static native void nativeAdvertisingId(String id, String error);

    static native void nativeReferrer(String referrer);

    public static void requestAdvertisingId(final Context context) {
        new Thread(
                () -> {
                    try {
                        AdvertisingIdClient.Info info =
                                AdvertisingIdClient.getAdvertisingIdInfo(context);
                        String id = info.getId();
                        nativeAdvertisingId(id == null ? "" : id, "");
                    } catch (Exception e) {
                        nativeAdvertisingId("", e.toString());
                    }
                },
                "advertising-id")
                .start();
    }

    public static String launchIntentData(Activity activity) {
        Intent intent = activity.getIntent();
        String data = intent == null ? null : intent.getDataString();
        return data == null ? "" : data;
    }

    /** The shopping partner's CallActivity(activity, partnerCode, text, productId or null). */
    public static void callActivity(
            Activity activity, String activityClass, String partnerCode, String text, String productId)
            throws Throwable {
        invokeStatic(
                activity, activityClass, "CallActivity",
                new Class<?>[] {Activity.class, String.class, String.class, String.class},
                activity, partnerCode, text, productId);
    }

    /** The shopping partner's CallActivity(activity, partnerCode, path). */
    public static void callActivityWithPath(
            Activity activity, String activityClass, String partnerCode, String path) throws Throwable {
        invokeStatic(
                activity, activityClass, "CallActivity",
                new Class<?>[] {Activity.class, String.class, String.class},
                activity, partnerCode, path);
    }

    /** The maker's SDK start-up: Thbi(application context). */
    public static void thbi(Activity activity, String entryClass) throws Throwable {
        Context app = activity.getApplicationContext();
        invokeStatic(activity, entryClass, "Thbi", new Class<?>[] {Context.class}, app);
    }

    /**
     * The maker's SDK referrer: getReferrerData(application context, callback), whose callback
     * interface is the SDK's own; a proxy of it hands onReferrerResult(text) to the game.
     */
    public static void getReferrerData(Activity activity, String entryClass) throws Throwable {
        Class<?> entry = Class.forName(entryClass, true, activity.getClassLoader());
        for (Method m : entry.getMethods()) {
            Class<?>[] p = m.getParameterTypes();
            if (!m.getName().equals("getReferrerData") || p.length != 2 || !p[1].isInterface()) {
                continue;
            }
            Object callback =
                    Proxy.newProxyInstance(
                            p[1].getClassLoader(),
                            new Class<?>[] {p[1]},
                            (proxy, method, args) -> {
                                if (method.getName().equals("onReferrerResult")
                                        && args != null
                                        && args.length == 1) {
                                    nativeReferrer(args[0] == null ? "" : args[0].toString());
                                }
                                return null;
                            });
            call(m, null, activity.getApplicationContext(), callback);
            return;
        }
        throw new NoSuchMethodException(entryClass + ".getReferrerData(Context, callback)");
    }

    /** The quit plugin: its static Instance, then AN_Exit(). */
    public static void exit(Activity activity, String pluginClass) throws Throwable {
        Class<?> plugin = Class.forName(pluginClass, true, activity.getClassLoader());
        Object instance = call(plugin.getMethod("Instance"), null);
        call(plugin.getMethod("AN_Exit"), instance);
    }

    /** The data-collection SDK's consent: one static call with (application context, agreed). */
    public static void setConsent(Activity activity, String sdkClass, String method, boolean agreed)
            throws Throwable {
        invokeStatic(
                activity, sdkClass, method, new Class<?>[] {Context.class, boolean.class},
                activity.getApplicationContext(), agreed);
    }

    private static void invokeStatic(
            Activity activity, String className, String name, Class<?>[] types, Object... args)
            throws Throwable {
        Class<?> c = Class.forName(className, true, activity.getClassLoader());
        call(c.getMethod(name, types), null, args);
    }

    // The callee's own exception, not reflection's wrapper, is the error the game logs.
    private static Object call(Method m, Object target, Object... args) throws Throwable {
        try {
            return m.invoke(target, args);
        } catch (InvocationTargetException e) {
            throw e.getCause() != null ? e.getCause() : e;
        }
    }
}
