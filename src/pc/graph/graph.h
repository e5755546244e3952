// The graphics kernel the program calls: adapter detection, modes, palettes, drawing
// state and primitives, text output. Coordinates are pixels of the current mode.
#pragma once
#include <cstdint>
#include <string_view>

namespace graph {

// Driver numbers.
constexpr int DETECT = 0, CGA = 1, MCGA = 2, EGA = 3, EGA64 = 4, EGAMONO = 5, IBM8514 = 6,
              HERCMONO = 7, ATT400 = 8, VGA = 9, PC3270 = 10;
// The 256-colour Super VGA driver, installed beside the standard ones.
constexpr int SVGA256 = 11;

constexpr int GROK = 0, GRNOINITGRAPH = -1, GRNOTDETECTED = -2, GRINVALIDMODE = -10,
              GRERROR = -11;

void DETECTGRAPH(int& driver, int& mode);
void INITGRAPH(int& driver, int& mode, std::string_view path);
void CLOSEGRAPH();
void RESTORECRTMODE();
int GRAPHRESULT();

int REGISTERBGIDRIVER(const void* driver);
int REGISTERBGIFONT(const void* font);

int GETMAXX();
int GETMAXY();
int GETMAXCOLOR();

// Palette: entry n of the current palette gets hardware colour c (EGA/VGA: 0..63 rgbRGB;
// CGA 4-colour modes: entry 0 only, a text colour 0..15).
void SETPALETTE(int n, int c);
void SETBKCOLOR(int c);

// Drawing state.
constexpr int COPYPUT = 0, XORPUT = 1;
constexpr int EMPTYFILL = 0, SOLIDFILL = 1, LINEFILL = 2, LTSLASHFILL = 3, SLASHFILL = 4,
              BKSLASHFILL = 5, LTBKSLASHFILL = 6, HATCHFILL = 7, XHATCHFILL = 8,
              INTERLEAVEFILL = 9, WIDEDOTFILL = 10, CLOSEDOTFILL = 11;
void SETCOLOR(int color);
int GETCOLOR();
void SETFILLSTYLE(int pattern, int color);
void SETWRITEMODE(int mode);  // COPYPUT or XORPUT; only lines and rectangles obey it
void SETVIEWPORT(int x1, int y1, int x2, int y2, bool clip);

// Primitives; coordinates outside the screen are clipped, never written.
void PUTPIXEL(int x, int y, int color);
int GETPIXEL(int x, int y);
void LINE(int x1, int y1, int x2, int y2);
void MOVETO(int x, int y);
void LINETO(int x, int y);
int GETX();
int GETY();
void RECTANGLE(int left, int top, int right, int bottom);
void BAR(int left, int top, int right, int bottom);
void BAR3D(int left, int top, int right, int bottom, int depth, bool top_drawn);
void ELLIPSE(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
void FLOODFILL(int x, int y, int border);
void CLEARDEVICE();

// Text: the built-in 8 x 8 bitmap font (0) and the stroked fonts 1 triplex, 2 small,
// 3 sans serif, 4 gothic.
constexpr int DEFAULTFONT = 0, TRIPLEXFONT = 1, SMALLFONT = 2, SANSSERIFFONT = 3,
              GOTHICFONT = 4;
constexpr int HORIZDIR = 0, VERTDIR = 1;
constexpr int LEFTTEXT = 0, CENTERTEXT = 1, RIGHTTEXT = 2;
constexpr int BOTTOMTEXT = 0, TOPTEXT = 2;
void SETTEXTSTYLE(int font, int direction, int char_size);
void SETTEXTJUSTIFY(int horizontal, int vertical);
void OUTTEXTXY(int x, int y, std::string_view text);
void OUTTEXT(std::string_view text);
int TEXTWIDTH(std::string_view text);
int TEXTHEIGHT(std::string_view text);

}  // namespace graph
