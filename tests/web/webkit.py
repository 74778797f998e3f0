"""WebKitGTK's MiniBrowser, the engine family of the iPad's browsers, through its
WebDriver, on an Xvfb display of its own. Driver, browser and display end with the
test, also when CTest ends it with SIGTERM."""

import base64
import inspect
import os
import time

from selenium import webdriver

from desktop import Display

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
DRIVER = "/usr/bin/WebKitWebDriver"


def start_driver(options, log):
    """Selenium 4.8 (Debian 12) is given the driver's path and log itself; later ones
    (4.31, Debian 13) only through a service."""
    if "service" in inspect.signature(webdriver.WebKitGTK.__init__).parameters:
        from selenium.webdriver.webkitgtk.service import Service
        return webdriver.WebKitGTK(options=options, service=Service(executable_path=DRIVER, log_path=log))
    return webdriver.WebKitGTK(executable_path=DRIVER, options=options, service_log_path=log)


class WebKit:
    def __init__(self, screen="1400x1000x24"):
        self.screen = screen

    def __enter__(self):
        self.display = Display(screen=self.screen).__enter__()
        try:
            options = webdriver.WebKitGTKOptions()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            old = dict(os.environ)
            os.environ.update(self.display.env)
            # What the browser keeps for the user goes with the display.
            os.environ.update(XDG_CACHE_HOME=os.path.join(self.display.runtime_dir, "cache"),
                              XDG_DATA_HOME=os.path.join(self.display.runtime_dir, "data"))
            try:
                self.log = os.path.join(self.display.runtime_dir, "webdriver.log")
                self.driver = start_driver(options, self.log)
            finally:
                os.environ.clear()
                os.environ.update(old)
        except BaseException:
            self.display.__exit__(None, None, None)
            raise
        return self

    def open(self, path):
        self.driver.get("file://" + os.path.abspath(path))

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, expression, seconds=30):
        deadline = time.monotonic() + seconds
        while True:
            value = self.run("return " + expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {seconds} s in WebKit for {expression}")
            time.sleep(0.05)

    def png(self):
        return base64.b64decode(self.driver.get_screenshot_as_base64())

    def __exit__(self, *exc):
        try:
            self.driver.quit()
        finally:
            self.display.__exit__(None, None, None)
        return False
