// JiangSuTables.cpp - the built-in tables of the Jiangsu residential energy-efficiency rule set.
//
// Transcribed from the rule set's own tables: the climate of the 17 cities of the province keyed by
// the weather library's city number, the correction coefficients of the heating loss by orientation
// and climate zone, the solar gain factors D1 and D2 of windows and the cooling load coefficients
// CLQ of window solar gain.
#include "JiangSuTables.h"

#ifdef VESK_PROVINCE_JIANGSU

const SJsCityRow g_JsCityTable[kJsCityCount] = {
    {15001, 3.0, 83, 58, 27.4, 12.8},
    {15002, 1.4, 97, 49, 26.6, 10.0},
    {15003, 1.4, 105, 41, 26.5, 10.0},
    {15004, 1.4, 97, 43, 26.6, 10.0},
    {15005, 1.7, 106, 43, 26.6, 10.0},
    {15006, 2.1, 106, 42, 26.6, 10.0},
    {15007, 2.1, 71, 52, 27.1, 12.8},
    {15008, 2.1, 71, 48, 26.9, 12.8},
    {15009, 2.1, 71, 49, 27.0, 12.8},
    {15010, 2.1, 83, 55, 27.3, 12.8},
    {15011, 2.1, 83, 58, 27.5, 12.8},
    {15012, 2.1, 83, 56, 27.4, 12.8},
    {15013, 2.1, 83, 57, 27.4, 12.8},
    {15021, 1.3, 97, 49, 26.6, 10.0},
    {15022, 2.1, 97, 58, 27.4, 12.8},
    {15023, 2.1, 97, 58, 27.4, 12.8},
    {15024, 3.0, 97, 58, 27.4, 12.8},
};

const double g_JsEpsilon[5][2] = {
    {0.87, 0.85}, // 0 east
    {0.71, 0.67}, // 1 south
    {0.87, 0.85}, // 2 west
    {0.92, 0.93}, // 3 north
    {0.94, 0.91}, // 4 up
};

const double g_JsWinEpsilon[4][2] = {
    {0.78, 0.66}, // kind 1, with external shading
    {0.65, 0.56}, // kind 1, without
    {0.72, 0.48}, // kinds 2 and 3, with external shading
    {0.50, 0.33}, // kinds 2 and 3, without
};

const float g_JsD1[2][5] = {
    {520.0f, 252.8f, 520.0f, 112.8f, 799.2f}, // hot-summer-cold-winter
    {486.4f, 276.0f, 485.6f, 125.6f, 756.0f}, // cold
};

const float g_JsD2[2][5] = {
    {130.0f, 63.2f, 130.0f, 28.2f, 199.8f}, // hot-summer-cold-winter
    {121.6f, 69.0f, 121.4f, 31.4f, 189.0f}, // cold
};

const float g_JsCLQ[4][3][13] = {
    { // east
        {0.16f, 0.26f, 0.34f, 0.39f, 0.40f, 0.38f, 0.34f, 0.30f, 0.28f, 0.26f, 0.23f, 0.22f, 0.20f}, // heavy
        {0.16f, 0.29f, 0.40f, 0.46f, 0.46f, 0.42f, 0.36f, 0.31f, 0.28f, 0.25f, 0.23f, 0.20f, 0.18f}, // medium
        {0.27f, 0.50f, 0.67f, 0.78f, 0.68f, 0.53f, 0.38f, 0.29f, 0.22f, 0.18f, 0.15f, 0.12f, 0.09f}, // light
    },
    { // south
        {0.10f, 0.10f, 0.13f, 0.20f, 0.28f, 0.35f, 0.42f, 0.48f, 0.51f, 0.51f, 0.48f, 0.42f, 0.37f}, // heavy
        {0.07f, 0.06f, 0.12f, 0.20f, 0.30f, 0.39f, 0.48f, 0.54f, 0.58f, 0.57f, 0.53f, 0.45f, 0.37f}, // medium
        {0.00f, 0.00f, 0.12f, 0.29f, 0.48f, 0.64f, 0.75f, 0.82f, 0.81f, 0.75f, 0.61f, 0.42f, 0.28f}, // light
    },
    { // west
        {0.12f, 0.11f, 0.11f, 0.10f, 0.10f, 0.10f, 0.10f, 0.13f, 0.19f, 0.27f, 0.36f, 0.42f, 0.44f}, // heavy
        {0.09f, 0.09f, 0.09f, 0.09f, 0.09f, 0.09f, 0.10f, 0.12f, 0.19f, 0.30f, 0.40f, 0.48f, 0.51f}, // medium
        {0.02f, 0.03f, 0.05f, 0.06f, 0.07f, 0.07f, 0.08f, 0.14f, 0.29f, 0.49f, 0.57f, 0.76f, 0.75f}, // light
    },
    { // north
        {0.16f, 0.23f, 0.33f, 0.41f, 0.47f, 0.52f, 0.57f, 0.61f, 0.66f, 0.69f, 0.72f, 0.74f, 0.59f}, // heavy
        {0.11f, 0.33f, 0.44f, 0.51f, 0.57f, 0.62f, 0.66f, 0.70f, 0.74f, 0.76f, 0.79f, 0.80f, 0.60f}, // medium
        {0.00f, 0.48f, 0.66f, 0.76f, 0.82f, 0.87f, 0.91f, 0.93f, 0.95f, 0.97f, 0.98f, 0.98f, 0.52f}, // light
    },
};

#endif
