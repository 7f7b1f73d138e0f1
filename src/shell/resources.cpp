/*
 * Defines the font handles and the field background, -1 until created, along with the sheet
 * layouts and image records. The handle lookups answer null, and LoadDivImage answers -1.
 */
#include "shell/resources.h"

int FontTitle = -1;
int FontInfo = -1;
int FontSmall = -1;
int FontMission = -1;
int FontSign = -1;
const SheetLayout SheetLayouts[SheetCount] = {};
SheetImagesRecord SheetImages;
StageSheetImagesRecord StageSheetImages;
int FieldBackground = -1;

int* SheetHandles(ImageSheet, int) {
    return nullptr;
}
int* StageSheetHandles(ImageSheet) {
    return nullptr;
}
void CreateFonts() {}
int LoadDivImage(const char*, int, int, int, int, int, int*) {
    return -1;
}
void LoadImages() {}
void ClearSheetImages() {}
