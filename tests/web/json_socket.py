"""A JSON protocol over one websocket, used from ordinary blocking code.

Chromium's remote-debugging protocol and WebDriver BiDi have the same shape: commands
carry an id and are answered by it, and events arrive in between. `JsonSocket` reads the
socket with an asyncio loop on a thread of its own, hands each answer to whoever waits
for it and keeps the events in arrival order for whoever waits on them; a protocol's
class says how its messages are spelled (python3-websockets)."""
import asyncio
import json
import threading
import time

import websockets

from browser_page import ProtocolError


class JsonSocket:
    def __init__(self, url):
        self._loop = asyncio.new_event_loop()
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._thread.start()
        self._next_id = 0
        self._pending = {}
        self._lock = threading.Lock()
        self.events = []  # (sequence number, session, method, params)
        self._changed = threading.Condition()
        self.closed = False
        self._ws = self._run(self._connect(url))
        self._reader = asyncio.run_coroutine_threadsafe(self._read(), self._loop)

    # --- how a protocol spells its messages -------------------------------------------

    def command(self, number, method, params, session):
        """The message of command `number`."""
        raise NotImplementedError

    def answered(self, message):
        """The id of the command that `message` answers, or None for an event."""
        return message.get("id")

    def event(self, message):
        """An event message as (session, method, params)."""
        raise NotImplementedError

    def failure(self, answer):
        """The error text of a failed answer, or None."""
        raise NotImplementedError

    def result(self, answer):
        return answer.get("result", {})

    # --- the socket -------------------------------------------------------------------

    @staticmethod
    async def _connect(url):
        return await websockets.connect(url, max_size=None, ping_interval=None)

    def _run(self, coroutine, timeout=30):
        return asyncio.run_coroutine_threadsafe(coroutine, self._loop).result(timeout)

    async def _read(self):
        try:
            async for text in self._ws:
                message = json.loads(text)
                number = self.answered(message)
                if number is not None:
                    with self._lock:
                        waiter = self._pending.pop(number, None)
                    if waiter:
                        waiter["answer"] = message
                        waiter["done"].set()
                else:
                    session, method, params = self.event(message)
                    with self._changed:
                        self.events.append((len(self.events), session, method, params))
                        self._changed.notify_all()
        except websockets.ConnectionClosed:
            pass
        finally:
            self.closed = True
            with self._lock:
                for waiter in self._pending.values():
                    waiter["done"].set()
            with self._changed:
                self._changed.notify_all()

    def send(self, method, params=None, session=None, timeout=30):
        return self.answer(self.post(method, params, session), timeout)

    def post(self, method, params=None, session=None):
        """Sends a command without waiting; `answer` waits for what it returns."""
        with self._lock:
            self._next_id += 1
            number = self._next_id
            waiter = {"done": threading.Event(), "answer": None, "method": method}
            self._pending[number] = waiter
        self._run(self._ws.send(json.dumps(self.command(number, method, params or {}, session))))
        return waiter

    def answer(self, waiter, timeout=30):
        method = waiter["method"]
        if not waiter["done"].wait(timeout):
            raise TimeoutError(f"{method} got no answer in {timeout} s")
        answer = waiter["answer"]
        if answer is None:
            raise ProtocolError(f"{method}: the browser closed the connection")
        failure = self.failure(answer)
        if failure is not None:
            raise self.error(method, answer, failure)
        return self.result(answer)

    def error(self, method, answer, failure):
        """The exception for a failed answer."""
        return ProtocolError(f"{method}: {failure}")

    def mark(self):
        """A position in the event stream: wait_event looks only at events after it."""
        with self._changed:
            return len(self.events)

    def wait_event(self, method, session=None, since=0, predicate=None, timeout=30):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for number, sid, name, params in self.events[since:]:
                    if name == method and (session is None or sid == session) and \
                            (predicate is None or predicate(params)):
                        return params
                since = len(self.events)
                left = deadline - time.monotonic()
                if left <= 0 or self.closed:
                    raise TimeoutError(f"no {method} event in {timeout} s")
                self._changed.wait(left)

    def events_since(self, since, session=None):
        with self._changed:
            return [(sid, name, params) for _, sid, name, params in self.events[since:]
                    if session is None or sid == session]

    def close(self):
        try:
            self._run(self._ws.close(), timeout=5)
        except Exception:
            pass
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join(5)
