"""The program's sound recordings (--record-audio): 48000 Hz, mono, 16-bit."""
import array
import wave

RATE = 48000


class Wav:
    def __init__(self, samples, rate):
        self.samples = samples  # array of signed 16-bit samples
        self.rate = rate

    @staticmethod
    def read(path):
        with wave.open(str(path)) as w:
            assert (w.getnchannels(), w.getsampwidth()) == (1, 2), f'{path}: not 16-bit mono'
            return Wav(array.array('h', w.readframes(w.getnframes())), w.getframerate())

    @property
    def seconds(self):
        return len(self.samples) / self.rate

    def between(self, start, end):
        """The samples from `start` to `end` seconds."""
        return self.samples[int(start * self.rate):int(end * self.rate)]

    def peak(self):
        return max((abs(s) for s in self.samples), default=0)

    def beeps(self, length=0.1):
        """How many tones of `length` seconds the loud samples make (a quarter of the peak
        or more), to a tenth of one."""
        peak = self.peak()
        loud = sum(1 for s in self.samples if peak and abs(s) > peak // 4)
        return round(loud / (self.rate * length), 1)

    def stretches_heard(self, start, end, step=0.1, level=100):
        """Of the stretches of `step` seconds from `start` to `end`: how many hold a sample
        louder than `level`, and how many there are."""
        first, last, n = int(start * self.rate), int(end * self.rate), int(step * self.rate)
        stretches = range(first, last - n + 1, n)
        heard = sum(1 for a in stretches if any(abs(v) > level for v in self.samples[a:a + n]))
        return heard, len(stretches)

    def silent(self, start=0, end=None):
        return not any(self.samples[int(start * self.rate):None if end is None else int(end * self.rate)])
