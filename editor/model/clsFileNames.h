// Names of the model's input and output files: the 37 file-name cards that end the control file.
//
// Seven names are model-wide; the others are held per water body, per branch or per tributary in
// lists indexed 0..count (index 0 is never used). An empty entry reads as a default built from a
// fixed prefix, the item number and an extension; the default is computed on every read and never
// stored, until a save writes it and a read brings it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CardReader;
class CardWriter;

class clsFileNames {
  public:
    // The cards in file order.
    enum Card : int {
        RSI,
        QWD,
        QGT,
        WSC,
        SHD,
        BTH,
        MET,
        EXT,
        VPR,
        LPR,
        QIN,
        TIN,
        CIN,
        QOT,
        QTR,
        TTR,
        CTR,
        QDT,
        TDT,
        CDT,
        PRE,
        TPR,
        CPR,
        EUH,
        TUH,
        CUH,
        EDH,
        TDH,
        CDH,
        SNP,
        PRF,
        VPL,
        CPL,
        SPR,
        FLX,
        TSR,
        WDO,
        CardCount
    };
    enum class Items { One, WaterBody, Branch, Tributary };
    struct CardInfo {
        std::string_view card;   // "RSI FILE"
        std::string_view field;  // "RSIFN"
        Items items;
        std::string_view prefix;  // default name: prefix, item number, extension
        std::string_view extension;
    };
    static const CardInfo& Info(Card c);

    clsFileNames() { RedimArray(); }

    int32_t NBR = 0;
    int32_t NWB = 0;
    int32_t NTR = 0;
    std::string sTSRFN;
    std::string sWDOFN;

    // Any card's name: model-wide cards ignore the index; per-item cards return the default for an
    // empty entry (the linkage-file card also for an output name ending in ".opt").
    std::string Name(Card c, int32_t i = 0) const;
    void SetName(Card c, int32_t i, std::string name);
    void SetName(Card c, std::string name) { SetName(c, 0, std::move(name)); }
    // The entry as stored, without the default.
    const std::string& Stored(Card c, int32_t i = 0) const;

#define QX_MODEL_WIDE(NAME, CARD)    \
    std::string NAME() const {       \
        return Name(CARD);           \
    }                                \
    void set##NAME(std::string v) {  \
        SetName(CARD, std::move(v)); \
    }
#define QX_PER_ITEM(NAME, CARD)                \
    std::string NAME(int32_t i) const {        \
        return Name(CARD, i);                  \
    }                                          \
    void set##NAME(int32_t i, std::string v) { \
        SetName(CARD, i, std::move(v));        \
    }
    QX_MODEL_WIDE(RSIFN, RSI)
    QX_MODEL_WIDE(SHDFN, SHD)
    QX_MODEL_WIDE(WSCFN, WSC)
    QX_MODEL_WIDE(QWDFN, QWD)
    QX_MODEL_WIDE(QGTFN, QGT)
    QX_MODEL_WIDE(TSRFN, TSR)
    QX_MODEL_WIDE(WDOFN, WDO)
    QX_PER_ITEM(BTHFN, BTH)
    QX_PER_ITEM(METFN, MET)
    QX_PER_ITEM(EXTFN, EXT)
    QX_PER_ITEM(VPRFN, VPR)
    QX_PER_ITEM(LPRFN, LPR)
    QX_PER_ITEM(QINFN, QIN)
    QX_PER_ITEM(TINFN, TIN)
    QX_PER_ITEM(CINFN, CIN)
    QX_PER_ITEM(QOTFN, QOT)
    QX_PER_ITEM(QTRFN, QTR)
    QX_PER_ITEM(TTRFN, TTR)
    QX_PER_ITEM(CTRFN, CTR)
    QX_PER_ITEM(QDTFN, QDT)
    QX_PER_ITEM(TDTFN, TDT)
    QX_PER_ITEM(CDTFN, CDT)
    QX_PER_ITEM(PREFN, PRE)
    QX_PER_ITEM(TPRFN, TPR)
    QX_PER_ITEM(CPRFN, CPR)
    QX_PER_ITEM(EUHFN, EUH)
    QX_PER_ITEM(TUHFN, TUH)
    QX_PER_ITEM(CUHFN, CUH)
    QX_PER_ITEM(EDHFN, EDH)
    QX_PER_ITEM(TDHFN, TDH)
    QX_PER_ITEM(CDHFN, CDH)
    QX_PER_ITEM(SNPFN, SNP)
    QX_PER_ITEM(PRFFN, PRF)
    QX_PER_ITEM(VPLFN, VPL)
    QX_PER_ITEM(CPLFN, CPL)
    QX_PER_ITEM(SPRFN, SPR)
    QX_PER_ITEM(FLXFN, FLX)
#undef QX_MODEL_WIDE
#undef QX_PER_ITEM

    // Sizes every list to 0..count of its kind (0..max(NTR, 1) for tributaries), keeping entries.
    // A negative count is taken as 0.
    void RedimArray();
    // Number of data lines of a card at the current counts.
    int32_t Lines(Card c) const;

    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file) const;
    // Header line of a file-name card: the name in 8 columns, the field name centred in dots.
    static std::string FormatLine_String80(std::string_view cardName, std::string_view fieldName);

  private:
    std::array<std::vector<std::string>, CardCount> names_;
};
