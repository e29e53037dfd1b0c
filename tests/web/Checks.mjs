// What the browser tests share: each check printed as it is made, a limit on the whole run
// so that a browser that hangs fails with a reason instead of holding CTest until its own
// limit, and the closing count.
export class Checks {
  constructor(what, minutes = 9) {
    this.passed = 0;
    this.failed = 0;
    setTimeout(() => {
      console.log(`FAILED: the ${what} did not finish within ${minutes} minutes`);
      process.exit(1);
    }, minutes * 60000).unref();
  }

  check(what, ok, detail = '') {
    if (ok) {
      this.passed++;
      console.log(`ok: ${what}`);
    } else {
      this.fail(`${what} ${detail}`);
    }
  }

  fail(message) {
    this.failed++;
    console.log(`FAILED: ${message}`);
  }

  // A run cut short by an error: the error, and the page's last words before it.
  broke(err, browser) {
    this.fail(err.message);
    console.log(browser.console.slice(-30).join('\n'));
  }

  finish() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    process.exit(this.failed === 0 ? 0 : 1);
  }
}
