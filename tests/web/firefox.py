"""Headless Firefox ESR driven over WebDriver BiDi.

`Firefox` starts Debian's firefox-esr headless with a fresh profile whose user.js turns off
everything that would reach the network on its own or show a first-run page, lets it pick
the remote agent's port (written to WebDriverBiDiServer.json in the profile), and opens a
BiDi session over python3-websockets. Each page is a top-level browsing context in a
window of its own (a background tab's timers would be throttled), its viewport set by
browsingContext.setViewport. Script errors and console errors arrive as log.entryAdded
events; a preload script turns what only the console would show (a Content-Security-Policy
violation, a resource that failed to load) into console errors too. Input is
input.performActions: the mouse, a finger (touch pointer) and the keyboard."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

from browser_page import (PageBase, ProtocolError, Transient, end_process, png_region,
                          write_png)
from json_socket import JsonSocket

FIREFOX = "/usr/bin/firefox-esr"

# Nothing reaches the network but the pages the tests open: no telemetry, studies or
# experiments, no update, add-on, blocklist or remote-settings checks, no safe-browsing
# lists, no captive-portal or connectivity probes, no push service, no speculative
# connections; and no first-run, welcome or default-browser pages.
PREFERENCES = {
    "app.normandy.enabled": False,
    "app.normandy.api_url": "",
    "app.shield.optoutstudies.enabled": False,
    "app.update.auto": False,
    "app.update.disabledForTesting": True,
    "app.update.checkInstallTime": False,
    "browser.aboutwelcome.enabled": False,
    "browser.bookmarks.restore_default_bookmarks": False,
    "browser.contentblocking.report.show_mobile_app": False,
    "browser.discovery.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.newtabpage.activity-stream.feeds.system.topstories": False,
    "browser.newtabpage.activity-stream.feeds.telemetry": False,
    "browser.newtabpage.activity-stream.telemetry": False,
    "browser.ping-centre.telemetry": False,
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.safebrowsing.provider.google4.gethashURL": "",
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "browser.safebrowsing.provider.mozilla.gethashURL": "",
    "browser.search.geoip.url": "",
    "browser.search.update": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.firstrunSkipsHomepage": True,
    "browser.startup.homepage": "about:blank",
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.tabs.warnOnClose": False,
    "browser.topsites.contile.enabled": False,
    "browser.translations.enable": False,
    "browser.uitour.enabled": False,
    "browser.warnOnQuit": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
    "datareporting.usage.uploadEnabled": False,
    "doh-rollout.disable-heuristics": True,
    "dom.push.connection.enabled": False,
    "extensions.blocklist.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.systemAddon.update.url": "",
    "extensions.update.enabled": False,
    "geo.provider.network.url": "",
    "identity.fxaccounts.enabled": False,
    "media.gmp-manager.updateEnabled": False,
    "media.gmp-gmpopenh264.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.http.speculative-parallel-limit": 0,
    "network.predictor.enabled": False,
    "network.prefetch-next": False,
    "network.trr.mode": 5,
    "security.OCSP.enabled": 0,
    "security.remote_settings.crlite_filters.enabled": False,
    "security.remote_settings.intermediates.enabled": False,
    "services.settings.server": "data:,#remote-settings-dummy/v1",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "toolkit.telemetry.archive.enabled": False,
    "toolkit.telemetry.bhrPing.enabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.firstShutdownPing.enabled": False,
    "toolkit.telemetry.newProfilePing.enabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "toolkit.telemetry.server": "data:,",
    "toolkit.telemetry.shutdownPingSender.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.updatePing.enabled": False,
    "trailhead.firstrun.didSeeAboutWelcome": True,
}

# In every document before its own scripts: what Firefox shows only in its console (which
# BiDi does not forward) becomes a console error, which it does.
REPORTER = """() => {
  addEventListener('securitypolicyviolation', e => console.error(
    'Content-Security-Policy: ' + e.violatedDirective + ' refused ' + e.blockedURI));
  addEventListener('error', e => {
    const t = e.target;
    if (t && t !== window && (t.src || t.href))
      console.error('failed to load ' + (t.src || t.href));
  }, true);
}"""


class _Connection(JsonSocket):
    def command(self, number, method, params, session):
        return {"id": number, "method": method, "params": params}

    def answered(self, message):
        return message.get("id") if message.get("type") != "event" else None

    def event(self, message):
        params = message.get("params", {})
        context = (params.get("source") or {}).get("context") or params.get("context")
        return context, message["method"], params

    def failure(self, answer):
        if answer.get("type") != "error":
            return None
        return f"{answer.get('error')}: {answer.get('message', '')}".rstrip()

    def error(self, method, answer, failure):
        # The document a command addressed went away under it.
        gone = answer.get("error") in ("no such frame", "no such node", "no such handle") or \
            any(w in answer.get("message", "").lower() for w in ("destroyed", "discarded",
                                                                "navigat", "unloaded"))
        return (Transient if gone else ProtocolError)(f"{method}: {failure}")


def _problem(method, params):
    """A log entry as a problem's text, or None."""
    if method != "log.entryAdded" or params.get("level") != "error":
        return None
    source = "exception" if params.get("type") == "javascript" else "console"
    return f"{source}: {params.get('text', '')}"


def _problems(browser, since, context=None):
    """The problems logged since `since` (by one context's documents, or any), less what a
    document logged once the driver had begun to navigate away from it: Firefox reports a
    download that the navigation cut short, if a service worker answered it, as an error
    of the document being left, which the page neither caused nor shows."""
    found = []
    for number, (sid, method, params) in enumerate(browser.connection.events_since(since),
                                                   start=since):
        if context is not None and sid != context:
            continue
        realm = (params.get("source") or {}).get("realm")
        left = browser.left.get(realm)
        if left is not None and number >= left:
            continue
        if (problem := _problem(method, params)):
            found.append(problem)
    return found


class Firefox:
    """A headless Firefox ESR with a fresh profile, closed (and its profile removed) on
    exit."""

    NAME = "firefox"
    CANNOT = {}

    def __init__(self, window=(1024, 768)):
        self.window = window
        self.profile = None
        self.proc = None
        self.connection = None
        self.left = {}  # realm -> event number at which the driver navigated away from it

    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix="stf-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in sorted(PREFERENCES.items()):
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.proc = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--remote-debugging-port=0",
             "--profile", self.profile, f"--window-size={self.window[0]},{self.window[1]}",
             "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True,
            # A release build takes services.settings.server from the profile only with
            # MOZ_REMOTE_SETTINGS_DEVTOOLS set; without it, it asks Mozilla's server.
            env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1", MOZ_REMOTE_SETTINGS_DEVTOOLS="1"))
        port_file = os.path.join(self.profile, "WebDriverBiDiServer.json")
        deadline = time.monotonic() + 60
        while True:
            if self.proc.poll() is not None:
                raise RuntimeError(f"firefox ended with status {self.proc.returncode} at start")
            if time.monotonic() > deadline:
                self._stop()
                raise RuntimeError("firefox did not open its remote agent in 60 s")
            try:
                with open(port_file) as f:
                    server = json.load(f)
                break
            except (OSError, ValueError):
                time.sleep(0.05)
        self.connection = _Connection(f"ws://{server['ws_host']}:{server['ws_port']}/session")
        self.connection.send("session.new", {"capabilities": {}})
        self.connection.send("session.subscribe",
                             {"events": ["log.entryAdded", "network.beforeRequestSent"]})
        self.connection.send("script.addPreloadScript", {"functionDeclaration": REPORTER})
        return self

    def __exit__(self, *exc):
        self._stop()

    def _stop(self):
        if self.connection:
            try:
                self.connection.send("browser.close", timeout=10)
            except Exception:
                pass
            self.connection.close()
            self.connection = None
        if self.proc:
            end_process(self.proc, 20)
            self.proc = None
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, params=None, timeout=30):
        return self.connection.send(method, params, timeout=timeout)

    def new_page(self, width=None, height=None, scale=1, mobile=False, touch=False):
        """A new window whose viewport is `width` × `height` CSS pixels at device pixel
        ratio `scale` (the window's size by default). Firefox has no touch-screen
        emulation (maxTouchPoints stays 0), but its touch pointer is a finger's input;
        nor a mobile mode."""
        context = self.send("browsingContext.create", {"type": "window"})["context"]
        self.send("browsingContext.setViewport",
                  {"context": context, "devicePixelRatio": scale,
                   "viewport": {"width": width or self.window[0],
                                "height": height or self.window[1]}})
        return Page(self, context)

    def mark(self):
        return self.connection.mark()

    def problems(self, since):
        return _problems(self, since)

    def requests(self, since):
        return sorted({params["request"]["url"] for _, m, params in
                       self.connection.events_since(since) if m == "network.beforeRequestSent"})


class Page(PageBase):
    """One top-level browsing context."""

    def __init__(self, browser, context):
        self.browser = browser
        self.context = context

    def send(self, method, params=None, timeout=30):
        return self.browser.send(method, dict(params or {}, context=self.context), timeout)

    def mark(self):
        return self.browser.mark()

    def problems(self, since):
        return _problems(self.browser, since, self.context)

    def evaluate(self, expression, await_promise=False, timeout=30):
        """The value of a JavaScript expression (JSON-serialisable values only): the page
        makes the JSON, as Chromium's returnByValue does."""
        wrapped = (f"Promise.resolve((\n{expression}\n)).then(v => JSON.stringify(v))"
                   if await_promise else f"JSON.stringify((\n{expression}\n))")
        result = self.browser.send("script.evaluate",
                                   {"expression": wrapped, "awaitPromise": True,
                                    "target": {"context": self.context},
                                    "resultOwnership": "none"}, timeout=timeout)
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise ProtocolError(f"JavaScript threw: {details.get('text')}")
        value = result.get("result", {})
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def _go(self, url, timeout):
        # Like Chromium's, the command returns once the new document is there (parsed),
        # not when it has loaded; the checks wait for what they need themselves.
        leaving = self.browser.mark()
        for realm in self.browser.send("script.getRealms", {"context": self.context})["realms"]:
            self.browser.left[realm["realm"]] = leaving
        if url is None:
            self.send("browsingContext.reload", {"wait": "interactive"}, timeout=timeout)
        else:
            self.send("browsingContext.navigate", {"url": url, "wait": "interactive"},
                      timeout=timeout)

    def perform(self, actions):
        self.send("input.performActions", {"actions": actions})

    def screenshot(self, path=None, clip=None):
        """A PNG of the viewport (or of `clip`, (x, y, width, height) in CSS pixels) at one
        pixel per CSS pixel; written to `path` when given; returns the bytes."""
        if clip is None:
            clip = (0, 0, *self.evaluate("[innerWidth, innerHeight]"))
        data = base64.b64decode(self.send(
            "browsingContext.captureScreenshot",
            {"origin": "viewport", "format": {"type": "image/png"},
             "clip": {"type": "box", "x": clip[0], "y": clip[1], "width": clip[2],
                      "height": clip[3]}})["data"])
        ratio = self.evaluate("devicePixelRatio")
        return write_png(path, png_region(data, size=None if ratio == 1 else clip[2:]))

    def set_offline(self, offline):
        self.browser.send("emulation.setNetworkConditions",
                          {"networkConditions": {"type": "offline"} if offline else None,
                           "contexts": [self.context]})

    def close(self):
        self.send("browsingContext.close")
