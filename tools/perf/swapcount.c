/* Counts the frames a program presents, for LD_PRELOAD: wraps SDL_GL_SwapWindow and, over a
 * fixed wall-clock window that starts a warm-up after the first presented frame, counts the
 * swaps and the calling (main) thread's CPU time. At the window's end it writes one line to
 * $SWAPCOUNT_OUT (stderr without it) and goes on counting nothing:
 *   frames=N seconds=S fps=F main_cpu_ms=C first_frame_ms=T peak_rss_mb=R
 * first_frame_ms is from the library's load (about the process start) to the first swap.
 * $SWAPCOUNT_WARMUP and $SWAPCOUNT_WINDOW are in seconds (5 and 10 by default). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef void (*SwapFn)(void*);

static double g_loaded = 0.0, g_first = -1.0, g_start = -1.0, g_cpuStart = 0.0;
static double g_warmup = 5.0, g_window = 10.0;
static long g_frames = 0;
static int g_done = 0;

static double Seconds(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double EnvSeconds(const char* name, double fallback) {
    const char* v = getenv(name);
    char* end = NULL;
    const double s = v ? strtod(v, &end) : fallback;
    return v && (end == v || s < 0.0) ? fallback : s;
}

/* Peak resident set from the kernel's own account, in MB. */
static double PeakRssMb(void) {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    double kb = 0.0;
    if (!f) return 0.0;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kb = strtod(line + 6, NULL);
    fclose(f);
    return kb / 1024.0;
}

__attribute__((constructor)) static void Loaded(void) {
    g_loaded = Seconds(CLOCK_MONOTONIC);
    g_warmup = EnvSeconds("SWAPCOUNT_WARMUP", g_warmup);
    g_window = EnvSeconds("SWAPCOUNT_WINDOW", g_window);
}

static void Report(double now) {
    const double seconds = now - g_start;
    const char* path = getenv("SWAPCOUNT_OUT");
    FILE* out = path && *path ? fopen(path, "w") : stderr;
    if (!out) return;
    fprintf(out, "frames=%ld seconds=%.3f fps=%.2f main_cpu_ms=%.2f first_frame_ms=%.0f peak_rss_mb=%.1f\n",
            g_frames, seconds, (double)g_frames / seconds,
            g_frames ? (Seconds(CLOCK_THREAD_CPUTIME_ID) - g_cpuStart) * 1e3 / (double)g_frames : 0.0,
            (g_first - g_loaded) * 1e3, PeakRssMb());
    if (out != stderr) fclose(out);
}

void SDL_GL_SwapWindow(void* window) {
    static SwapFn real = NULL;
    if (!real) real = (SwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (real) real(window);
    if (g_done) return;
    const double now = Seconds(CLOCK_MONOTONIC);
    if (g_first < 0.0) g_first = now;
    if (g_start < 0.0) {
        if (now - g_first < g_warmup) return;
        /* The window opens at this swap: the frames that follow are counted. */
        g_start = now;
        g_cpuStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
        return;
    }
    ++g_frames;
    if (now - g_start >= g_window) {
        g_done = 1;
        Report(now);
    }
}
