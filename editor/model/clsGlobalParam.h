// The control file's model-wide values: grid dimensions, the counts of structures and constituent
// groups, the constituent list and its switch and concentration tables, the model-wide output
// control, and the coefficients of every constituent group, each with the cards that hold it.
//
// Sizing. Every list is 1-based and holds max(count, 1) elements (or a fixed capacity), keeping the
// values whose indices remain when it is resized. Two rules decide when a list follows its count:
// `IMX1`, `NTsr`, `NITSRS`, `NKtt`, `NIKtt` and `NRSO` resize their lists when they are set; the group
// counts, `NCP`, `NDP`, `NFP`, `NHP` (and `IMX1` again) when they are read. A per-water-body,
// per-branch or per-tributary table therefore follows a change of `NWB`, `NBR` or `NTR` at the next
// read of the count that owns it; every card reader and writer reads that count first, and so must
// every other user. A list whose count has never been read or set does not exist yet: any index into
// it fails with std::out_of_range, as does an index outside its bounds. Reading a count whose lists
// already have the right size costs a comparison, so loops that read a count stay linear.
//
// Capacities. The constituent tables hold 100 constituents, the group coefficient tables 40 groups,
// the epiphyton and macrophyte per-water-body tables 100 groups. Setters refuse what does not fit
// (std::invalid_argument): a negative count, a group count above 40, a group count that would make
// more than 100 constituents, a list count above 32767 (the lists are indexed by 16-bit numbers), or
// fewer than one water body or branch. Readers refuse the same values with a ControlFileError naming
// the file, the line and the card.
//
// Card operations take the document's open reader or writer; each reads or appends exactly the lines
// of its cards. Writers store the defaults they write (a blank switch becomes "OFF", `NPROC` 0 becomes
// 1, an algal or zooplankton group whose rates are all 0 gets a default set) and the object keeps them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Array1.h"
#include "Array2.h"

class CardReader;
class CardWriter;
struct GlobalParamCards;
struct GroupRow;
template <class Row>
struct RowCard;

class clsGlobalParam {
  public:
    // Capacities of the fixed tables.
    static constexpr int32_t kMaxConstituents = 100;
    static constexpr int32_t kMaxGroups = 40;        // algal, epiphyton, zooplankton, macrophyte, ... groups
    static constexpr int32_t kGroupSlots = 100;      // epiphyton and macrophyte per-water-body tables
    static constexpr int32_t kFluxSlots = 100;       // of which NFP are used
    static constexpr int32_t kMaxListCount = 32767;  // lists indexed by 16-bit numbers

    clsGlobalParam();

    // ---- Public fields -------------------------------------------------------------------------
    std::string CLOSEC;   // close windows dialog box control
    std::string SELECTC;  // select withdrawal port control
    std::string HABTATC;  // habitat analysis control
    std::string ENVIRPC;  // environmental performance criteria control
    std::string AERATEC;  // aeration control
    std::string INITUWL;  // initial water level and velocity control
    std::string TsrC;     // time-series output on or off
    std::string KttC;     // withdrawal output on or off
    std::string CCC;      // compute constituents
    std::string LIMC;     // limiting concentration
    int32_t CUF = 0;      // constituent kinetics update frequency
    float O2LIM = 0;      // oxygen limit
    std::string RSOC;     // write restart output
    std::string RSIC;     // read restart input

    // ---- Dimensions and counts -----------------------------------------------------------------
    int32_t NWB() const { return nwb_; }
    void setNWB(int32_t n);  // at least 1
    int32_t NBR() const { return nbr_; }
    void setNBR(int32_t n);  // at least 1
    // Number of segments; sizes SOD when set and when read.
    int32_t IMX1();
    void setIMX1(int32_t n);
    int32_t KMX() const { return kmx_; }
    void setKMX(int32_t n);
    int32_t NPROC() const { return nproc_; }
    void setNPROC(int32_t n);
    int32_t NST() const { return nst_; }
    void setNST(int32_t n);
    int32_t NTR() const { return ntr_; }
    void setNTR(int32_t n);

    // Number of constituents, computed from the group counts; reading it brings every
    // per-constituent table to size and rebuilds the names CName(1..NCP).
    int32_t NCP();
    const std::string& CName(int32_t i) const { return CName_(i); }
    void setCName(int32_t i, std::string v);

    int32_t NIW() const { return niw_; }
    void setNIW(int32_t n);
    int32_t NWD() const { return nwd_; }
    void setNWD(int32_t n);

    // Time-series output: dates (TsrD, TsrF sized by NTsr on set) and locations (ITSR, ETSR sized by
    // NITSRS on set).
    int32_t NTsr() const { return ntsr_; }
    void setNTsr(int32_t n);
    int32_t NITSRS() const { return nitsrs_; }
    void setNITSRS(int32_t n);
    float TsrD(int32_t i) const { return TsrD_(i); }
    void setTsrD(int32_t i, float v) { TsrD_(i) = v; }
    float TsrF(int32_t i) const { return TsrF_(i); }
    void setTsrF(int32_t i, float v) { TsrF_(i) = v; }
    // A segment number exchanged as a real: stored rounded to the nearest whole number, halves to
    // even.
    float ITSR(int32_t i) const { return static_cast<float>(ITSR_(i)); }
    void setITSR(int32_t i, float v);
    float ETSR(int32_t i) const { return ETSR_(i); }
    void setETSR(int32_t i, float v) { ETSR_(i) = v; }

    int32_t NDP();  // derived constituents, 23; sizes CDC when read
    // Group counts, sized on read.
    int32_t NAL();  // O2AR, O2AG
    void setNAL(int32_t n);
    int32_t nzoo();  // O2ZR
    void setnzoo(int32_t n);
    int32_t NFP();  // fluxes, 73; sizes CFC when read
    int32_t NHP();  // hydrodynamic print variables, 15; sizes HPRC when read
    int32_t NDAY() const { return nday_; }
    void setNDAY(int32_t n);
    int32_t NSP() const { return nsp_; }
    void setNSP(int32_t n);
    int32_t NGT() const { return ngt_; }
    void setNGT(int32_t n);
    int32_t NPI() const { return npi_; }
    void setNPI(int32_t n);
    int32_t NPU() const { return npu_; }
    void setNPU(int32_t n);
    int32_t NGC();  // generic-constituent lists
    void setNGC(int32_t n);

    // Accessor pairs of the lists and tables; every index is checked (std::out_of_range).
    // clang-format off
#define QX_GP_LIST(NAME, T) \
    T NAME(int32_t i) const { return NAME##_(i); } \
    void set##NAME(int32_t i, T v) { NAME##_(i) = v; }
#define QX_GP_TEXT_LIST(NAME) \
    const std::string& NAME(int32_t i) const { return NAME##_(i); } \
    void set##NAME(int32_t i, std::string v) { NAME##_(i) = std::move(v); }
#define QX_GP_TABLE(NAME, T) \
    T NAME(int32_t i, int32_t j) const { return NAME##_(i, j); } \
    void set##NAME(int32_t i, int32_t j, T v) { NAME##_(i, j) = v; }
#define QX_GP_TEXT_TABLE(NAME) \
    const std::string& NAME(int32_t i, int32_t j) const { return NAME##_(i, j); } \
    void set##NAME(int32_t i, int32_t j, std::string v) { NAME##_(i, j) = std::move(v); }
// A coefficient of a fixed group table: column COL of TABLE.
#define QX_GP_GROUP(NAME, TABLE, COL) \
    float NAME(int32_t g) const { return TABLE(g, COL); } \
    void set##NAME(int32_t g, float v) { TABLE(g, COL) = v; }
    // clang-format on

    QX_GP_LIST(C_ARBQ10, float)  // temperature rate multiplier
    QX_GP_LIST(C_ARBDK0, float)  // zero-order decay rate, mg/l/day
    QX_GP_LIST(C_ARBdk1, float)  // first-order decay rate, 1/day
    QX_GP_LIST(C_ARBs, float)    // settling rate, m/day

    int32_t NSS();  // suspended-solids lists
    void setNSS(int32_t n);
    int32_t NBOD();  // oxygen-demand lists
    void setNBOD(int32_t n);
    int32_t NEP();  // epiphyton per-water-body tables, O2ER, O2EG
    void setNEP(int32_t n);
    int32_t nmac();  // macrophyte per-water-body tables, O2MR, O2MG
    void setnmac(int32_t n);

    // ---- Changing the groups of the constituent list ---------------------------------------------
    // The five counts that size blocks of the constituent list.
    struct ConstituentGroups {
        int32_t ngc = 0, nss = 0, nbod = 0, nal = 0, nzoo = 0;
        bool operator==(const ConstituentGroups&) const = default;
    };
    ConstituentGroups ConstituentGroupCounts() const {
        return {ngc_, nss_, nbod_, nal_, nzoo_};
    }
    // Sets the five counts as one change and moves every per-constituent setting (CAC, CPRC, C2I,
    // CINAC, CDTAC, CPRAC, CTRAC) with its constituent: a constituent that is in the list before and
    // after keeps all its settings at its new index, and a group that the change adds starts with
    // "OFF" switches and an initial concentration of 0, as a blank field of the cards reads. Refused
    // with std::invalid_argument, and nothing changes, when a count is negative or above 40 or the
    // list would hold more than 100 constituents.
    void ChangeConstituentGroups(const ConstituentGroups& to);

    // ---- Per-water-body and per-constituent tables ---------------------------------------------
    QX_GP_TEXT_TABLE(HPRC)   // (hydrodynamic variable, water body)
    QX_GP_TABLE(C2I, float)  // (constituent, water body) initial concentration
    QX_GP_TEXT_LIST(CAC)     // constituent active
    QX_GP_TEXT_TABLE(CDC)    // (derived constituent, water body)
    QX_GP_TEXT_TABLE(CFC)    // (flux, water body)
    QX_GP_TEXT_TABLE(CPRC)   // (constituent, water body) print
    QX_GP_TEXT_TABLE(CINAC)  // (constituent, branch) in the branch inflow
    QX_GP_TEXT_TABLE(CTRAC)  // (constituent, tributary) in the tributary inflow
    QX_GP_TEXT_TABLE(CDTAC)  // (constituent, branch) in the distributed-tributary inflow
    QX_GP_TEXT_TABLE(CPRAC)  // (constituent, branch) in the precipitation

    // ---- Cards "GRID", "IN/OUTFL", "CONSTITU", "MISCELL" ---------------------------------------
    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);

    // ---- Output control --------------------------------------------------------------------------
    void ReadHPRC(CardReader& file);  // "HYD PRIN"
    void WriteHPRC(CardWriter& file);

    int32_t NKtt() const {
        return nktt_;
    }  // withdrawal-output dates: KttD, KttF
    void setNKtt(int32_t n);
    int32_t NIKtt() const {
        return niktt_;
    }  // withdrawal-output segments: IKtt
    void setNIKtt(int32_t n);
    QX_GP_LIST(KttD, float)
    QX_GP_LIST(KttF, float)
    QX_GP_LIST(IKtt, int32_t)
    void ReadKttOutputControl(CardReader& file);  // "WITH OUT", "WITH DAT", "WITH FRE", "WITH SEG"
    void WriteKttOutputControl(CardWriter& file);

    // Withdrawal output without dates: a switch, one frequency and the segments. No card of the
    // control file carries them (the file's withdrawal output is the dated one above), so they live
    // only as long as the document.
    std::string WdoC;
    float WdoF = 0;
    int32_t NIWDO() const {
        return niwdo_;
    }
    void setNIWDO(int32_t n);  // sizes IWDO
    QX_GP_LIST(IWDO, int32_t)
    // The printer control; no card carries it either.
    std::string LJC;

    int32_t NRSO() const {
        return nrso_;
    }  // restart output dates: RSOD, RSOF
    void setNRSO(int32_t n);
    QX_GP_LIST(RSOD, float)
    QX_GP_LIST(RSOF, float)
    void ReadRestartControl(CardReader& file);  // "RESTART", "RSO DATE", "RSO FREQ"
    void WriteRestartControl(CardWriter& file);

    // ---- Constituent control ---------------------------------------------------------------------
    // "CST COMP", "CST ACTIVE", "CST DERI", "CST FLUX", "CST ICON"
    void ReadCST_Comp_Act_Der_Flx(CardReader& file);
    void WriteCST_Comp_Act_Der_Flx(CardWriter& file);
    // "CST PRIN", "CIN CON", "CTR CON", "CDT CON", "CPR CON"
    void ReadCPRC_CINAC_CTRAC_CDTAC_CPRAC(CardReader& file);
    void WriteCPRC_CINAC_CTRAC_CDTAC_CPRAC(CardWriter& file);

    // ---- Light extinction, generic constituents, suspended solids ----------------------------------
    QX_GP_LIST(EXA, float)                                  // algal group 1..40
    QX_GP_LIST(EXZ, float)                                  // zooplankton group 1..40
    QX_GP_LIST(EXM, float)                                  // macrophyte group 1..40
    void ReadAlgalExtinctionCoefficient(CardReader& file);  // "ALG EX"
    void WriteAlgalExtinctionCoefficient(CardWriter& file);
    void ReadZooExtinctionCoefficient(CardReader& file);  // "ZOO EX"
    void WriteZooExtinctionCoefficient(CardWriter& file);
    void ReadMacroExtinctionCoefficient(CardReader& file);  // "MACRO EX"
    void WriteMacroExtinctionCoefficient(CardWriter& file);
    void ReadGeneric(CardReader& file);  // "GENERIC"
    void WriteGeneric(CardWriter& file);
    QX_GP_LIST(SS, float)                     // settling rate, m/day
    QX_GP_TEXT_LIST(SEDRC)                    // resuspension switch
    QX_GP_LIST(TAUCR, float)                  // critical shear velocity, m/s
    void ReadSuspendSolid(CardReader& file);  // "S SOLIDS"
    void WriteSuspendSolid(CardWriter& file);

    // ---- Algae (groups 1..40) ------------------------------------------------------------------------
    QX_GP_GROUP(AG, algRate_, 1)
    QX_GP_GROUP(AR, algRate_, 2)
    QX_GP_GROUP(AE, algRate_, 3)
    QX_GP_GROUP(AM, algRate_, 4)
    QX_GP_GROUP(AS1, algRate_, 5)
    QX_GP_GROUP(AHSP, algRate_, 6)
    QX_GP_GROUP(AHSN, algRate_, 7)
    QX_GP_GROUP(AHSSI, algRate_, 8)
    QX_GP_GROUP(ASAT, algRate_, 9)
    QX_GP_GROUP(AT1, algTemp_, 1)
    QX_GP_GROUP(AT2, algTemp_, 2)
    QX_GP_GROUP(AT3, algTemp_, 3)
    QX_GP_GROUP(AT4, algTemp_, 4)
    QX_GP_GROUP(AK1, algTemp_, 5)
    QX_GP_GROUP(AK2, algTemp_, 6)
    QX_GP_GROUP(AK3, algTemp_, 7)
    QX_GP_GROUP(AK4, algTemp_, 8)
    QX_GP_GROUP(ALGP, algStoi_, 1)
    QX_GP_GROUP(ALGN, algStoi_, 2)
    QX_GP_GROUP(ALGC, algStoi_, 3)
    QX_GP_GROUP(ALGSI, algStoi_, 4)
    QX_GP_GROUP(ACHLA, algStoi_, 5)
    QX_GP_GROUP(ALPOM, algStoi_, 6)
    QX_GP_GROUP(ANEQN, algStoi_, 7)
    QX_GP_GROUP(ANPR, algStoi_, 8)
    // "ALGAL RATE", "ALGAL TEMP", "ALG STOI"
    void ReadAlgalRate_Temp_Stoich(CardReader& file);
    void WriteAlgalRate_Temp_Stoich(CardWriter& file);

    // ---- Epiphyton -------------------------------------------------------------------------------
    QX_GP_TEXT_TABLE(EpiC)     // (group 1..100, water body)
    QX_GP_TABLE(EpiCI, float)  // initial concentration, g/m^2
    QX_GP_TEXT_TABLE(EPRC)     // print switch
    QX_GP_GROUP(EG, epiRate_, 1)
    QX_GP_GROUP(ER, epiRate_, 2)
    QX_GP_GROUP(EE, epiRate_, 3)
    QX_GP_GROUP(EM, epiRate_, 4)
    QX_GP_GROUP(EB, epiRate_, 5)
    QX_GP_GROUP(EHSP, epiRate_, 6)
    QX_GP_GROUP(EHSN, epiRate_, 7)
    QX_GP_GROUP(EHSSI, epiRate_, 8)
    QX_GP_GROUP(ESAT, epiHalf_, 1)
    QX_GP_GROUP(EHS, epiHalf_, 2)
    QX_GP_GROUP(ENEQN, epiHalf_, 3)
    QX_GP_GROUP(ENPR, epiHalf_, 4)
    QX_GP_GROUP(ET1, epiTemp_, 1)
    QX_GP_GROUP(ET2, epiTemp_, 2)
    QX_GP_GROUP(ET3, epiTemp_, 3)
    QX_GP_GROUP(ET4, epiTemp_, 4)
    QX_GP_GROUP(EK1, epiTemp_, 5)
    QX_GP_GROUP(EK2, epiTemp_, 6)
    QX_GP_GROUP(EK3, epiTemp_, 7)
    QX_GP_GROUP(EK4, epiTemp_, 8)
    QX_GP_GROUP(EP, epiStoi_, 1)
    QX_GP_GROUP(EN, epiStoi_, 2)
    QX_GP_GROUP(EC, epiStoi_, 3)
    QX_GP_GROUP(ESI, epiStoi_, 4)
    QX_GP_GROUP(ECHLA, epiStoi_, 5)
    QX_GP_GROUP(EPOM, epiStoi_, 6)
    QX_GP_LIST(O2ER, float)  // group 1..100
    QX_GP_LIST(O2EG, float)
    // "EPIPHYTE", "EPI PRIN", "EPI INIT", "EPI RATE", "EPI HALF", "EPI TEMP", "EPI STOI"
    void ReadEpiphyton(CardReader& file);
    void WriteEpiphyton(CardWriter& file);

    // ---- Zooplankton (groups 1..40) ----------------------------------------------------------------
    QX_GP_GROUP(ZG, zooRate_, 1)
    QX_GP_GROUP(ZR, zooRate_, 2)
    QX_GP_GROUP(ZM, zooRate_, 3)
    QX_GP_GROUP(ZEFF, zooRate_, 4)
    QX_GP_GROUP(PREFP, zooRate_, 5)
    QX_GP_GROUP(ZOOMIN, zooRate_, 6)
    QX_GP_GROUP(ZS2P, zooRate_, 7)
    QX_GP_TABLE(zooprefa, float)  // (zooplankton group, algal group), 40 x 40
    QX_GP_TABLE(zooprefz, float)  // (feeding zooplankton group, zooplankton group fed on), 40 x 40
    QX_GP_GROUP(ZT1, zooTemp_, 1)
    QX_GP_GROUP(ZT2, zooTemp_, 2)
    QX_GP_GROUP(ZT3, zooTemp_, 3)
    QX_GP_GROUP(ZT4, zooTemp_, 4)
    QX_GP_GROUP(ZK1, zooTemp_, 5)
    QX_GP_GROUP(ZK2, zooTemp_, 6)
    QX_GP_GROUP(ZK3, zooTemp_, 7)
    QX_GP_GROUP(ZK4, zooTemp_, 8)
    QX_GP_GROUP(ZP, zooStoi_, 1)
    QX_GP_GROUP(ZN, zooStoi_, 2)
    QX_GP_GROUP(ZC, zooStoi_, 3)
    // "ZOOP RATE", "ZOOP ALGP", "ZOOP ZOOP", "ZOOP TEMP", "ZOOP STOI"
    void ReadZooplankton(CardReader& file);
    void WriteZooplankton(CardWriter& file);

    // ---- Macrophytes -----------------------------------------------------------------------------
    QX_GP_TEXT_TABLE(MacroC)     // (group 1..100, water body)
    QX_GP_TABLE(macroCI, float)  // initial concentration, g/m^3
    QX_GP_TEXT_TABLE(MacroPRC)   // print switch
    QX_GP_GROUP(MG, macRate_, 1)
    QX_GP_GROUP(MR, macRate_, 2)
    QX_GP_GROUP(MM, macRate_, 3)
    QX_GP_GROUP(MSAT, macRate_, 4)
    QX_GP_GROUP(MHSP, macRate_, 5)
    QX_GP_GROUP(MHSN, macRate_, 6)
    QX_GP_GROUP(MHSC, macRate_, 7)
    QX_GP_GROUP(MPOM, macRate_, 8)
    QX_GP_GROUP(lrpmac, macRate_, 9)
    QX_GP_GROUP(MT1, macTemp_, 1)
    QX_GP_GROUP(MT2, macTemp_, 2)
    QX_GP_GROUP(MT3, macTemp_, 3)
    QX_GP_GROUP(MT4, macTemp_, 4)
    QX_GP_GROUP(MK1, macTemp_, 5)
    QX_GP_GROUP(MK2, macTemp_, 6)
    QX_GP_GROUP(MK3, macTemp_, 7)
    QX_GP_GROUP(MK4, macTemp_, 8)
    QX_GP_GROUP(MP, macStoi_, 1)
    QX_GP_GROUP(MN, macStoi_, 2)
    QX_GP_GROUP(MC, macStoi_, 3)
    QX_GP_GROUP(PSED, macSed_, 1)
    QX_GP_GROUP(NSED, macSed_, 2)
    QX_GP_GROUP(MBMP, macDist_, 1)
    QX_GP_GROUP(MMAX, macDist_, 2)
    QX_GP_GROUP(CDSTEM, macDrag_, 1)
    QX_GP_GROUP(DMV, macDrag_, 2)
    QX_GP_GROUP(DWSA, macDrag_, 3)
    QX_GP_GROUP(ANORM, macDrag_, 4)
    QX_GP_LIST(O2MR, float)  // group 1..100
    QX_GP_LIST(O2MG, float)
    // "MACROPHY", "MAC PRIN", "MAC INI ", "MAC RATE", "MAC SED", "MAC DIST", "MAC DRAG", "MAC TEMP",
    // "MAC STOICH"
    void ReadMacro(CardReader& file);
    void WriteMacro(CardWriter& file);

    // ---- Oxygen equivalents, oxygen limit, sediment oxygen demand, CBOD ---------------------------
    QX_GP_LIST(O2AR, float)  // algal group 1..max(NAL, 1)
    QX_GP_LIST(O2AG, float)
    QX_GP_LIST(O2ZR, float)             // zooplankton group 1..max(nzoo, 1)
    void ReadStoich(CardReader& file);  // "STOICH 2" to "STOICH 5"
    void WriteStoich(CardWriter& file);
    void ReadO2Limit(CardReader& file);  // "O2 LIMIT"
    void WriteO2Limit(CardWriter& file);
    QX_GP_LIST(SOD, float)  // segment 1..max(IMX1, 1), g/m^2/day
    QX_GP_LIST(KBOD, float)
    QX_GP_LIST(TBOD, float)
    QX_GP_LIST(RBOD, float)
    QX_GP_LIST(BODP, float)
    QX_GP_LIST(BODN, float)
    QX_GP_LIST(BODC, float)
    QX_GP_LIST(CBODS, float)
    void ReadSOD(CardReader& file);  // "S DEMAND"
    void WriteSOD(CardWriter& file);

    // Display names of the hydrodynamic print variables (1..15), derived constituents (1..23) and
    // fluxes (1..73), without the blanks that pad them in their tables.
    std::string HName(int32_t i) const;
    std::string CDName(int32_t i) const;
    std::string CFName(int32_t i) const;

    void ReadBOD(CardReader& file);  // "CBOD", "CBOD STOIC"
    void WriteBOD(CardWriter& file);

    // The cards with one data line per group (GlobalParamCards.h), for the forms that edit their
    // fields: "GENERIC", "S SOLIDS", the algal, epiphyton, zooplankton and macrophyte rate,
    // temperature and stoichiometry cards, "CBOD", "CBOD STOIC" and "STOICH 2" to "STOICH 5".
    static std::span<const RowCard<GroupRow>> GroupCards();

    // "TSR PLOT", "TSR DATE", "TSR FREQ", "TSR SEG", "TSR LAYE"
    void ReadTimeSeriesPlot(CardReader& file);
    void WriteTimeSeriesPlot(CardWriter& file);

#undef QX_GP_LIST
#undef QX_GP_TEXT_LIST
#undef QX_GP_TABLE
#undef QX_GP_TEXT_TABLE
#undef QX_GP_GROUP

  private:
    friend struct GlobalParamCards;

    // The constituent count the group counts give.
    static int32_t ConstituentCount(int32_t ngc, int32_t nss, int32_t nbod, int32_t nal, int32_t nzoo);
    // Refuses a group count that is negative, above 40 or would make more than 100 constituents.
    void CheckGroupCount(int32_t n, const char* name, const char* what, int32_t ngc, int32_t nss,
                         int32_t nbod, int32_t nal, int32_t nzoo) const;
    // Short labels of the constituent rows, 1..NCP, in constituent order.
    void BuildConstituentLabels();

    int32_t nwb_ = 0, nbr_ = 0, imx1_ = 0, kmx_ = 0, nproc_ = 0, nst_ = 0, ntr_ = 0;
    int32_t niw_ = 0, nwd_ = 0, ntsr_ = 0, nitsrs_ = 0, ndp_ = 0, nal_ = 0, nzoo_ = 0, nfp_ = 0, nhp_ = 0;
    int32_t nday_ = 0, nsp_ = 0, ngt_ = 0, npi_ = 0, npu_ = 0, ngc_ = 0, nss_ = 0, nbod_ = 0, nep_ = 0;
    int32_t nmac_ = 0, nktt_ = 0, niktt_ = 0, nrso_ = 0, ncp_ = 0;
    int32_t niwdo_ = 0;
    Array1<int32_t> IWDO_{1};

    // The group counts the names CName(1..NCP) were last built for; a name set through setCName
    // stands until the next read of NCP.
    struct NamesKey {
        int32_t ngc = -1, nss = -1, nbod = -1, nal = -1, nzoo = -1;
        bool operator==(const NamesKey&) const = default;
    };
    NamesKey namesBuiltFor_;
    bool namesEdited_ = false;

    Array1<std::string> CName_, CAC_, cLabel_;
    Array2<float> C2I_;
    Array2<std::string> CPRC_, CINAC_, CTRAC_, CDTAC_, CPRAC_, CDC_, CFC_, HPRC_;
    Array1<float> TsrD_, TsrF_, ETSR_, KttD_, KttF_, RSOD_, RSOF_, SOD_;
    Array1<int32_t> ITSR_, IKtt_;

    Array1<float> EXA_, EXZ_, EXM_;
    Array1<float> C_ARBQ10_, C_ARBDK0_, C_ARBdk1_, C_ARBs_;
    Array1<float> SS_, TAUCR_;
    Array1<std::string> SEDRC_;

    Array2<float> algRate_, algTemp_, algStoi_;
    Array1<float> O2AR_, O2AG_;

    Array2<std::string> EpiC_, EPRC_;
    Array2<float> EpiCI_;
    Array2<float> epiRate_, epiHalf_, epiTemp_, epiStoi_;
    Array1<float> O2ER_, O2EG_;

    Array2<float> zooRate_, zooTemp_, zooStoi_, zooprefa_, zooprefz_;
    Array1<float> O2ZR_;

    Array2<std::string> MacroC_, MacroPRC_;
    Array2<float> macroCI_;
    Array2<float> macRate_, macSed_, macDist_, macDrag_, macTemp_, macStoi_;
    Array1<float> O2MR_, O2MG_;

    Array1<float> KBOD_, TBOD_, RBOD_, BODP_, BODN_, BODC_, CBODS_;
};
