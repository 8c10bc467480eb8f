// The bundled example control file, examples/qx_con.npt, is made here by our own code: a small,
// made-up river-and-reservoir system of two water bodies and four branches with every kind of
// structure, source and sink, output control with dates, and every constituent group. The values
// are plausible, not taken from any real study.
//
// The test below checks that the committed file is what this builder writes, and that opening and
// saving it changes nothing. Run the test with QX_WRITE_EXAMPLES=1 to write the file anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileText.h"
#include "TempDir.h"
#include "clsControlFile.h"

namespace fs = std::filesystem;

namespace {

// Fills the given control file in place, section by section. Each count is set before any item is
// reached by its 1-based index. Most counts are set twice: once on the collection
// (setNumWaterBody, setNumBranch) and once on the global parameters (setNWB, setNBR). The two
// values are kept equal here, and the open-and-save test below checks that 2 water bodies and 4
// branches come back.
void BuildExample(clsControlFile& cf) {
    clsGlobalParam& gp = cf.GlobalParam;

    // Grid: water body 1 is a river reach (branches 1 and 2), water body 2 a reservoir (3 and 4).
    cf.WaterBodies.setNumWaterBody(2);
    cf.Branches.setNumBranch(4);
    gp.setNWB(2);
    gp.setNBR(4);
    // IMX1 of 40 is the last segment number used by the branch geometry below. Branch 4's boundary
    // segment after its downstream end 39 is 40.
    gp.setIMX1(40);
    gp.setKMX(22);
    gp.setNPROC(2);
    gp.CLOSEC = "ON";

    const char* titles[10] = {"Example river and reservoir - synthetic data for the editor",
                              "Two water bodies, four branches, every structure kind",
                              "Water quality: generic, solids, two algal groups, epiphyton,",
                              "macrophytes, zooplankton and two CBOD groups",
                              "Made by the project's own test code; values are plausible only",
                              "",
                              "",
                              "",
                              "",
                              ""};
    for (int i = 1; i <= 10; ++i) cf.WaterBodies.WaterBody(1).setTitleLines(i, titles[i - 1]);

    // Time control.
    clsTimeParam& t = cf.TimeParam;
    // Dates set elsewhere in the builder use this start day of 60. Snapshot, screen, spreadsheet,
    // contour, linkage and flux outputs, and the first time-step interval, all begin there.
    t.TMSTRT = 60.0f;
    t.TMEND = 300.0f;
    t.YEAR = 2019.0f;
    // Three time-step intervals share one DLTF. Their start days rise: 60, 150.5, 250.25. Their
    // maximum steps fall: 3600, 1800, 900.
    t.setNDT(3);
    t.DLTMIN = 1.0f;
    t.DLTINTR = "OFF";
    const float dltd[3] = {60.0f, 150.5f, 250.25f};
    const float dltmax[3] = {3600.0f, 1800.0f, 900.0f};
    for (int i = 1; i <= 3; ++i) {
        t.setDLTD(i, dltd[i - 1]);
        t.setDLTMAX(i, dltmax[i - 1]);
        t.setDLTF(i, 0.9f);
    }

    // Branches: segments with a boundary segment at each end of a branch.
    struct Geometry {
        int us, ds, uhs, dhs, nl;
        float slope;
    };
    // Fields are us, ds, uhs, dhs, nl, slope. The segment runs are 2–12, 15–20, 23–34 and 37–39.
    // The gaps between them (1, 13–14, 21–22, 35–36, 40) are the boundary segments. Branch 1's DHS
    // of 25 and branch 2's DHS of 8 fall inside branches 3 and 1. Branch 4's DHS is negative.
    const Geometry g[4] = {{2, 12, 0, 25, 1, 0.00042f},
                           {15, 20, 0, 8, 1, 0.0011f},
                           {23, 34, 0, 0, 2, 0.0f},
                           {37, 39, 0, -30, 1, 0.0f}};
    for (int b = 1; b <= 4; ++b) {
        clsBranch& br = cf.Branches.BRANCH(b);
        br.US = g[b - 1].us;
        br.DS = g[b - 1].ds;
        br.UHS = g[b - 1].uhs;
        br.DHS = g[b - 1].dhs;
        // The signs are derived from the values just copied. For branch 4, DHS −30 gives signDHS
        // −1. For branch 2, DHS 8 gives 1. Every UHS here is 0, so every signUHS is 0.
        br.signUHS = br.UHS > 0 ? 1 : br.UHS < 0 ? -1 : 0;
        br.signDHS = br.DHS > 0 ? 1 : br.DHS < 0 ? -1 : 0;
        br.NL = g[b - 1].nl;
        br.Slope = g[b - 1].slope;
        // Slopec is given the same value as Slope.
        br.Slopec = g[b - 1].slope;
        br.QINIC = "ON";
        br.DTRIC = "OFF";
        br.HDIC = "OFF";
        // DTRC is ON only for branch 1.
        br.DTRC = b == 1 ? "ON" : "OFF";
        br.setDYNELEV("OFF");
    }
    // Outlet structures: two on the main reservoir branch, one on the side arm.
    clsBranch& dam = cf.Branches.BRANCH(3);
    // NSTR is set before the per-structure setters so that indexes 1 and 2 are in range for the
    // calls that follow. ESTRT and ESTRB are integers. ESTR is an elevation.
    dam.setNSTR(2);
    dam.setSTRIC(1, "ON");
    dam.setSTRIC(2, "OFF");
    dam.setESTRT(1, 2);
    dam.setESTRT(2, 8);
    dam.setESTRB(1, 12);
    dam.setESTRB(2, 20);
    dam.setSINKC(1, "LINE");
    dam.setSINKC(2, "POINT");
    dam.setESTR(1, 118.5f);
    dam.setESTR(2, 104.25f);
    dam.setWSTR(1, 12.0f);
    dam.setWSTR(2, 3.5f);
    clsBranch& arm = cf.Branches.BRANCH(4);
    arm.setNSTR(1);
    arm.setSTRIC(1, "OFF");
    arm.setESTRT(1, 3);
    arm.setESTRB(1, 15);
    arm.setSINKC(1, "POINT");
    arm.setESTR(1, 110.0f);
    arm.setWSTR(1, 0.0f);
    // NST is 3, the total of the two structures on branch 3 and the one on branch 4.
    gp.setNST(3);

    // Water bodies.
    const float lat[2] = {44.95f, 45.02f}, lon[2] = {-123.04f, -122.91f}, ebot[2] = {96.5f, 88.0f};
    // Arrays lat, lon and ebot are read at w − 1. The res flag and the w == 1 tests pick per-body
    // values inside the loop.
    for (int w = 1; w <= 2; ++w) {
        clsWaterBody& wb = cf.WaterBodies.WaterBody(w);
        wb.Lat = lat[w - 1];
        wb.Lon = lon[w - 1];
        wb.EBot = ebot[w - 1];
        // Water body 1 spans branches 1–2 and water body 2 spans 3–4. JBDN is set to each body's
        // first branch.
        wb.BS = w == 1 ? 1 : 3;
        wb.BE = w == 1 ? 2 : 4;
        wb.JBDN = w == 1 ? 1 : 3;
        wb.VISC = "ON";
        wb.CELC = "ON";
        wb.TempI = w == 1 ? 8.5f : -1.0f;
        wb.IceI = 0.0f;
        wb.WTypeC = "FRESH";
        wb.GRIDC = w == 1 ? "TRAP" : "RECT";
        wb.VBC = "ON";
        wb.EBC = "ON";
        wb.MBC = "ON";
        wb.PQC = "OFF";
        wb.EVC = w == 1 ? "OFF" : "ON";
        wb.PRC = "OFF";
        wb.WINDC = "ON";
        wb.QINC = "ON";
        wb.QOUTC = "ON";
        wb.HEATC = "ON";
        wb.SLTRC = "ULTIMATE";
        wb.THETA = 0.55f;
        wb.SLHTC = "TERM";
        wb.SROC = "OFF";
        wb.AFW = 9.2f;
        wb.BFW = 0.46f;
        wb.CFW = 2.0f;
        wb.WINDH = 10.0f;
        wb.RH_EVAP = "OFF";
        wb.FETCHC = "OFF";
        wb.METIC = "OFF";
        wb.ICEC = "OFF";
        wb.SLICEC = "DETAIL";
        wb.ALBEDO = 0.25f;
        wb.HWICE = 10.0f;
        wb.BICE = 0.6f;
        wb.GICE = 0.07f;
        wb.ICEMIN = 0.03f;
        wb.ICET2 = 3.0f;
        wb.AX = 1.0f;
        wb.DX = 1.0f;
        wb.CBHE = 0.3f;
        wb.TSED = 11.5f;
        wb.FI = 0.01f;
        wb.TSEDFAC = 1.0f;
        wb.FricType = "MANN";
        wb.z0 = 0.001f;
        wb.AZForm = "TKE";
        wb.AZMax = 1.0f;
        wb.AZCalc = "IMP";
        wb.FBC = 3;
        wb.EFR = 0.3f;
        wb.ARODI = 0.431f;
        wb.strcklr = 24.0f;
        wb.boundfr = 10.0f;
        wb.tkecal = "IMP";

        // Output control: every output on in the reservoir, a few in the river.
        const bool res = w == 2;
        wb.SnpC = "ON";
        // The loop bound is read back through NSnp() rather than reusing the literal. Dates are 60
        // + 20(i − 1). The reservoir gets 11 dates (60, 80, …, 260) and the river gets 2 (60, 80).
        wb.setNSnp(res ? 11 : 2);
        for (int i = 1; i <= wb.NSnp(); ++i) {
            wb.setSnpD(i, 60.0f + 20.0f * (i - 1));
            wb.setSnpF(i, 1.0f);
        }
        wb.setNISnp(res ? 10 : 3);
        // Snapshot segments are base + i. For the reservoir that is 24 + 1..10, giving 25–34, all
        // inside branch 3. For the river it is 3 + 1..3, giving 4–6 in branch 1.
        for (int i = 1; i <= wb.NISnp(); ++i) wb.setISnp(i, (res ? 24 : 3) + i);
        wb.ScrC = "ON";
        wb.setNScr(1);
        wb.setScrD(1, 60.0f);
        wb.setScrF(1, 0.5f);
        wb.PrfC = res ? "ON" : "OFF";
        wb.setNPrf(res ? 9 : 1);
        for (int i = 1; i <= wb.NPrf(); ++i) {
            // Profile dates are 61.5 + 30(i − 1). The reservoir's nine run 61.5, 91.5, …, 301.5.
            // The river has only 61.5.
            wb.setPrfD(i, 61.5f + 30.0f * (i - 1));
            wb.setPrfF(i, 7.0f);
        }
        wb.setNIPrf(res ? 2 : 1);
        // The reservoir profiles segments 30 + 3i, giving 33 and 36. The river profiles segment
        // 10.
        for (int i = 1; i <= wb.NIPrf(); ++i) wb.setIPrf(i, res ? 30 + 3 * i : 10);
        wb.SprC = res ? "ON" : "OFF";
        wb.setNSpr(1);
        wb.setSprD(1, 60.0f);
        wb.setSprF(1, 1.0f);
        wb.setNISpr(res ? 3 : 1);
        // Spreadsheet segments are 26 + 2i for the reservoir (28, 30, 32) and segment 5 for the
        // river.
        for (int i = 1; i <= wb.NISpr(); ++i) wb.setISpr(i, res ? 26 + 2 * i : 5);
        // The linkage output is one setting for the whole model, held by water body 1: its form writes
        // every other water body OFF with no dates, and so does the example.
        wb.VplC = w == 1 ? "ON" : "OFF";
        // NVpl is 0 for water body 2, so the block below sets a date only on water body 1. Index 1
        // is never touched on a body with no dates.
        wb.setNVpl(w == 1 ? 1 : 0);
        if (w == 1) {
            wb.setVplD(1, 60.0f);
            wb.setVplF(1, 0.25f);
        }
        wb.CplC = res ? "ON" : "OFF";
        wb.Tecplot = "OFF";
        // Contour and flux dates are set on both water bodies even where the switch is OFF, so the
        // values are written regardless.
        wb.setNCpl(1);
        wb.setCplD(1, 60.0f);
        wb.setCplF(1, 1.0f);
        wb.FlxC = res ? "ON" : "OFF";
        // There are two flux dates: day 60 at frequency 1 and day 180 at frequency 0.5.
        wb.setNFlx(2);
        wb.setFlxD(1, 60.0f);
        wb.setFlxF(1, 1.0f);
        wb.setFlxD(2, 180.0f);
        wb.setFlxF(2, 0.5f);

        // Kinetic coefficients.
        wb.EXH2O = 0.45f;
        wb.EXSS = 0.1f;
        wb.EXOM = 0.1f;
        wb.BETA = 0.45f;
        wb.EXC = "OFF";
        wb.EXIC = "OFF";
        wb.LDOMDK = 0.1f;
        wb.RDOMDK = 0.001f;
        wb.LRDDK = 0.01f;
        wb.LPOMDK = 0.08f;
        wb.RPOMDK = 0.001f;
        wb.LRPDK = 0.01f;
        wb.POMS = 0.1f;
        wb.ORGP = 0.005f;
        wb.ORGN = 0.08f;
        wb.ORGC = 0.45f;
        wb.ORGSI = 0.18f;
        wb.OMT1 = 4.0f;
        wb.OMT2 = 25.0f;
        wb.OMK1 = 0.1f;
        wb.OMK2 = 0.99f;
        wb.PO4R = 0.001f;
        wb.PARTP = 0.0f;
        wb.NH4R = 0.001f;
        wb.NH4DK = 0.12f;
        wb.NH4T1 = 5.0f;
        wb.NH4T2 = 25.0f;
        wb.NH4K1 = 0.1f;
        wb.NH4K2 = 0.99f;
        wb.NO3DK = 0.03f;
        wb.NO3S = 0.5f;
        wb.FNO3SED = 0.5f;
        wb.NO3T1 = 5.0f;
        wb.NO3T2 = 25.0f;
        wb.NO3K1 = 0.1f;
        wb.NO3K2 = 0.99f;
        wb.DSIR = 0.1f;
        wb.PSIS = 0.1f;
        wb.PSIDK = 0.3f;
        wb.PartSI = 0.2f;
        wb.FER = 0.5f;
        wb.FES = 2.0f;
        wb.CO2R = 0.1f;
        wb.O2NH4 = 4.57f;
        wb.O2OM = 1.4f;
        wb.SEDC = "ON";
        wb.PRNSC = "OFF";
        wb.SEDCI = 0.0f;
        wb.SDK = 0.1f;
        wb.SEDS = 0.1f;
        wb.FSOD = 1.0f;
        wb.FSED = 1.0f;
        wb.SEDBR = 0.01f;
        wb.DYNSEDK = "OFF";
        wb.SODT1 = 4.0f;
        wb.SODT2 = 25.0f;
        wb.SODK1 = 0.1f;
        wb.SODK2 = 0.99f;
        // Only RType and EQN differ by body among the kinetic settings: LAKE with 6 for the
        // reservoir, RIVER with 7 for the river.
        wb.RType = res ? "LAKE" : "RIVER";
        wb.EQN = res ? 6 : 7;
        wb.COEF1 = 0.0f;
        wb.COEF2 = 0.0f;
        wb.COEF3 = 0.0f;
        wb.COEF4 = 0.0f;
    }

    // Structures, sources and sinks.
    gp.setNPI(1);
    cf.Pipes.setNumPipe(1);
    clsPipe& pipe = cf.Pipes.Pipe(1);
    // The pipe joins segment 10 in branch 1 to segment 18 in branch 2. Its upstream invert, 101.2,
    // sits 0.6 above the downstream one.
    pipe.IUSeg = 10;
    pipe.IDSeg = 18;
    pipe.INV_U = 101.2f;
    pipe.INV_D = 100.6f;
    pipe.DIA = 1.2f;
    pipe.Length = 140.0f;
    pipe.Fric_N = 0.065f;
    pipe.Min_FR = 0.1f;
    pipe.WTHLC_PIPE = "DOWN";
    pipe.DYNPIPE = "OFF";
    pipe.TribPlU = "DISTR";
    pipe.TribPlD = "DISTR";

    gp.setNSP(2);
    cf.Weirs.setNumWeir(2);
    for (int i = 1; i <= 2; ++i) {
        clsWeir& sp = cf.Weirs.Weir(i);
        // The weirs sit on segments 33 and 34 with IDSeg 0. ZSPW is 121.5 + i, giving 122.5 and
        // 123.5.
        sp.IUSeg = i == 1 ? 33 : 34;
        sp.IDSeg = 0;
        sp.ZSPW = 121.5f + i;
        sp.A1 = 25.0f;
        sp.A2 = 25.0f;
        sp.WTHLC_WEIR = "DOWN";
        sp.B1 = 1.5f;
        sp.B2 = 1.5f;
        sp.TribPlU = "DISTR";
        sp.TribPlD = "DISTR";
        sp.ONOFF = "ON";
        sp.EQN = 1;
        sp.AGas = 0.8f;
        sp.BGas = 0.05f;
        sp.CGas = 1.0f;
    }

    gp.setNGT(1);
    cf.Gates.setNumGate(1);
    clsGate& gate = cf.Gates.Gate(1);
    // The gate shares segment 34 with weir 2. It is written with ONOFF OFF.
    gate.IUSeg = 34;
    gate.IDSeg = 0;
    gate.ZGT = 114.0f;
    gate.A1G = 9.8f;
    gate.B1G = 1.5f;
    gate.G1G = 1.0f;
    gate.A2G = 10.5f;
    gate.B2G = 1.5f;
    gate.G2G = 1.0f;
    gate.GA1 = 0.0f;
    gate.GB1 = 0.0f;
    gate.GA2 = 0.0f;
    gate.GB2 = 0.0f;
    gate.DYNVAR = "FLOW";
    gate.GTIC = "OFF";
    gate.WTHLC_GATE = "DOWN";
    gate.TribPlU = "DISTR";
    gate.TribPlD = "DISTR";
    gate.ONOFF = "OFF";

    gp.setNPU(1);
    cf.WLCs.setNumNPU(1);
    clsWLC& pump = cf.WLCs.NPU(1);
    // The pump is on segment 38 in branch 4 and runs between days 120 and 270. Its on level, 118,
    // is above its off level, 116.5.
    pump.IUSeg = 38;
    pump.IDSeg = 0;
    pump.ZPump = 105.0f;
    pump.StartP = 120.0f;
    pump.EndP = 270.0f;
    pump.WLOn = 118.0f;
    pump.WLOff = 116.5f;
    pump.FLOW = 2.5f;
    pump.WTHLC_NPU = "DOWN";
    pump.DYNPUMP = "OFF";
    pump.TribPl = "DISTR";

    gp.setNIW(2);
    cf.IntWeirs.setNIW(2);
    // Internal weirs are at segment 28 (layers 2–6) and segment 31 (layers 16–22).
    cf.IntWeirs.setIWR(1, 28);
    cf.IntWeirs.setEWRT(1, 2);
    cf.IntWeirs.setEWRB(1, 6);
    cf.IntWeirs.setIWR(2, 31);
    cf.IntWeirs.setEWRT(2, 16);
    cf.IntWeirs.setEWRB(2, 22);

    gp.setNWD(2);
    cf.Withdrawals.setNWD(2);
    // Withdrawal 1 is on the river at segment 9 and withdrawal 2 on the reservoir at segment 30.
    // Only the second has WDIC ON.
    cf.Withdrawals.setIWD(1, 9);
    cf.Withdrawals.setWDIC(1, "OFF");
    cf.Withdrawals.setEWD(1, 101.0f);
    cf.Withdrawals.setEWDT(1, 2);
    cf.Withdrawals.setEWDB(1, 6);
    cf.Withdrawals.setIWD(2, 30);
    cf.Withdrawals.setWDIC(2, "ON");
    cf.Withdrawals.setEWD(2, 112.5f);
    cf.Withdrawals.setEWDT(2, 4);
    cf.Withdrawals.setEWDB(2, 14);

    gp.setNTR(3);
    cf.Tributaries.setNTR(3);
    const int trSeg[3] = {5, 26, 38};
    const char* trPlace[3] = {"DISTR", "DENSITY", "SPECIFY"};
    // The three tributaries use three different placement modes. Only the third, SPECIFY, gets
    // non-zero top and bottom elevations (112 and 104); the others get 0. The index is cast to
    // float for setETRT and setETRB.
    for (int i = 1; i <= 3; ++i) {
        cf.Tributaries.setITR(i, trSeg[i - 1]);
        cf.Tributaries.setPTRC(i, trPlace[i - 1]);
        cf.Tributaries.setTRIC(i, "OFF");
        cf.Tributaries.setETRT(static_cast<float>(i), i == 3 ? 112.0f : 0.0f);
        cf.Tributaries.setETRB(static_cast<float>(i), i == 3 ? 104.0f : 0.0f);
    }

    // Constituent groups: 2 generic, 2 solids, 2 algae, 1 epiphyton, 1 macrophyte, 1 zooplankton,
    // 2 CBOD.
    gp.setNGC(2);
    gp.setNSS(2);
    gp.setNAL(2);
    gp.setNEP(1);
    gp.setnmac(1);
    gp.setnzoo(1);
    gp.setNBOD(2);
    gp.setNDAY(150);
    gp.SELECTC = "OFF";
    gp.HABTATC = "OFF";
    gp.ENVIRPC = "OFF";
    gp.AERATEC = "OFF";
    gp.INITUWL = "OFF";
    // NCP, NHP, NDP and NFP are read only after all the group counts above are set. They bound the
    // per-constituent loops below.
    const int32_t ncp = gp.NCP();
    const int32_t nhp = gp.NHP();
    const int32_t ndp = gp.NDP();
    const int32_t nfp = gp.NFP();
    (void)gp.NGC();
    (void)gp.NSS();
    (void)gp.NAL();
    (void)gp.nzoo();
    (void)gp.NBOD();
    (void)gp.NEP();
    (void)gp.nmac();

    for (int w = 1; w <= 2; ++w) {
        // Per water body, the first 4 HPRC, first 3 CDC, first 2 CFC and first 6 CPRC are ON, and
        // the rest are OFF.
        for (int h = 1; h <= nhp; ++h) gp.setHPRC(h, w, h <= 4 ? "ON" : "OFF");
        for (int d = 1; d <= ndp; ++d) gp.setCDC(d, w, d <= 3 ? "ON" : "OFF");
        for (int f = 1; f <= nfp; ++f) gp.setCFC(f, w, f <= 2 ? "ON" : "OFF");
        for (int c = 1; c <= ncp; ++c) {
            // Initial concentration is 0 for c = 1, else 0.5 × (c mod 5). So c = 2 gives 1.0, c =
            // 4 gives 2.0, c = 5 gives 0.0 and c = 7 gives 1.0.
            gp.setC2I(c, w, c == 1 ? 0.0f : 0.5f * static_cast<float>(c % 5));
            gp.setCPRC(c, w, c <= 6 ? "ON" : "OFF");
        }
        gp.setEpiC(1, w, "ON");
        gp.setEPRC(1, w, "OFF");
        gp.setEpiCI(1, w, 0.2f);
        // Epiphyton is ON in both bodies. Macrophytes are ON only in the reservoir, but their
        // initial value is set for both.
        gp.setMacroC(1, w, w == 2 ? "ON" : "OFF");
        gp.setMacroPRC(1, w, "OFF");
        gp.setmacroCI(1, w, 0.05f);
    }
    // CAC is ON for the first 20 constituents. Branch inflow and tributary inflow are ON for the
    // first 12. The inner loops cover all 4 branches and all 3 tributaries.
    for (int c = 1; c <= ncp; ++c) {
        gp.setCAC(c, c <= 20 ? "ON" : "OFF");
        for (int b = 1; b <= 4; ++b) {
            gp.setCINAC(c, b, c <= 12 ? "ON" : "OFF");
            gp.setCDTAC(c, b, "OFF");
            gp.setCPRAC(c, b, "OFF");
        }
        for (int tr = 1; tr <= 3; ++tr) gp.setCTRAC(c, tr, c <= 12 ? "ON" : "OFF");
    }
    gp.CCC = "ON";
    gp.LIMC = "OFF";
    gp.CUF = 10;

    gp.TsrC = "ON";
    gp.setNTsr(2);
    gp.setTsrD(1, 60.0f);
    gp.setTsrF(1, 0.0417f);
    gp.setTsrD(2, 200.0f);
    gp.setTsrF(2, 0.125f);
    gp.setNITSRS(3);
    // Segment numbers are held as floats and passed to setITSR. Only the second point gets an ETSR
    // of −1; the others get 0.
    const float tsrSeg[3] = {10, 30, 38};
    for (int i = 1; i <= 3; ++i) {
        gp.setITSR(i, tsrSeg[i - 1]);
        gp.setETSR(i, i == 2 ? -1.0f : 0.0f);
    }
    gp.KttC = "ON";
    gp.setNKtt(1);
    gp.setKttD(1, 60.0f);
    gp.setKttF(1, 1.0f);
    gp.setNIKtt(2);
    gp.setIKtt(1, 34);
    gp.setIKtt(2, 38);
    gp.RSOC = "OFF";
    gp.RSIC = "OFF";
    gp.setNRSO(1);
    gp.setRSOD(1, 180.0f);
    gp.setRSOF(1, 30.0f);

    // The same loop fills both algal groups. Where a ternary appears, group 1 and group 2 get
    // different values. setzooprefa(1, a, …) sets zooplankton group 1's preference for each alga.
    for (int a = 1; a <= 2; ++a) {
        gp.setEXA(a, 0.2f);
        gp.setAG(a, a == 1 ? 2.0f : 1.4f);
        gp.setAR(a, 0.04f);
        gp.setAE(a, 0.04f);
        gp.setAM(a, 0.1f);
        gp.setAS1(a, a == 1 ? 0.1f : 0.02f);
        gp.setAHSP(a, 0.003f);
        gp.setAHSN(a, 0.014f);
        gp.setAHSSI(a, a == 1 ? 0.0f : 0.003f);
        gp.setASAT(a, 75.0f);
        gp.setAT1(a, 5.0f);
        gp.setAT2(a, a == 1 ? 25.0f : 18.0f);
        gp.setAT3(a, a == 1 ? 35.0f : 24.0f);
        gp.setAT4(a, 40.0f);
        gp.setAK1(a, 0.1f);
        gp.setAK2(a, 0.99f);
        gp.setAK3(a, 0.99f);
        gp.setAK4(a, 0.1f);
        gp.setALGP(a, 0.005f);
        gp.setALGN(a, 0.08f);
        gp.setALGC(a, 0.45f);
        gp.setALGSI(a, a == 1 ? 0.0f : 0.18f);
        gp.setACHLA(a, 65.0f);
        gp.setALPOM(a, 0.8f);
        gp.setANEQN(a, 2.0f);
        gp.setANPR(a, 0.001f);
        gp.setO2AR(a, 1.1f);
        gp.setO2AG(a, 1.4f);
        // Both algae get a preference of 0.5.
        gp.setzooprefa(1, a, 0.5f);
    }
    gp.setEXZ(1, 0.2f);
    gp.setEXM(1, 0.01f);
    // One loop fills the generic, solids and CBOD groups together, since the builder gives each of
    // those kinds two groups. Group 1 and group 2 differ only in decay, settling and KBOD.
    for (int c = 1; c <= 2; ++c) {
        gp.setC_ARBQ10(c, 1.04f);
        gp.setC_ARBDK0(c, c == 1 ? 0.0f : 0.1f);
        gp.setC_ARBdk1(c, c == 1 ? 0.0f : 0.25f);
        gp.setC_ARBs(c, 0.0f);
        gp.setSS(c, c == 1 ? 1.0f : 0.2f);
        gp.setSEDRC(c, "OFF");
        gp.setTAUCR(c, 1.0f);
        gp.setKBOD(c, c == 1 ? 0.25f : 0.05f);
        gp.setTBOD(c, 1.0147f);
        gp.setRBOD(c, 1.85f);
        gp.setBODP(c, 0.004f);
        gp.setBODN(c, 0.06f);
        gp.setBODC(c, 0.32f);
        gp.setCBODS(c, 0.0f);
    }
    gp.setEG(1, 1.5f);
    gp.setER(1, 0.04f);
    gp.setEE(1, 0.04f);
    gp.setEM(1, 0.1f);
    gp.setEB(1, 0.001f);
    gp.setEHSP(1, 0.003f);
    gp.setEHSN(1, 0.014f);
    gp.setEHSSI(1, 0.0f);
    gp.setESAT(1, 75.0f);
    gp.setEHS(1, 15.0f);
    gp.setENEQN(1, 2.0f);
    gp.setENPR(1, 0.001f);
    gp.setET1(1, 1.0f);
    gp.setET2(1, 3.0f);
    gp.setET3(1, 20.0f);
    gp.setET4(1, 30.0f);
    gp.setEK1(1, 0.1f);
    gp.setEK2(1, 0.99f);
    gp.setEK3(1, 0.99f);
    gp.setEK4(1, 0.1f);
    gp.setEP(1, 0.005f);
    gp.setEN(1, 0.08f);
    gp.setEC(1, 0.45f);
    gp.setESI(1, 0.0f);
    gp.setECHLA(1, 65.0f);
    gp.setEPOM(1, 0.8f);
    gp.setO2ER(1, 1.1f);
    gp.setO2EG(1, 1.4f);

    gp.setZG(1, 1.5f);
    gp.setZR(1, 0.1f);
    gp.setZM(1, 0.01f);
    gp.setZEFF(1, 0.5f);
    gp.setPREFP(1, 0.5f);
    gp.setZOOMIN(1, 0.01f);
    gp.setZS2P(1, 0.3f);
    // Zooplankton group 1's preference for itself is 0.
    gp.setzooprefz(1, 1, 0.0f);
    gp.setZT1(1, 0.0f);
    gp.setZT2(1, 15.0f);
    gp.setZT3(1, 20.0f);
    gp.setZT4(1, 36.0f);
    gp.setZK1(1, 0.1f);
    gp.setZK2(1, 0.9f);
    gp.setZK3(1, 0.98f);
    gp.setZK4(1, 0.1f);
    gp.setZP(1, 0.015f);
    gp.setZN(1, 0.08f);
    gp.setZC(1, 0.45f);
    gp.setO2ZR(1, 1.1f);

    gp.setMG(1, 0.3f);
    gp.setMR(1, 0.05f);
    gp.setMM(1, 0.05f);
    gp.setMSAT(1, 30.0f);
    gp.setMHSP(1, 0.0f);
    gp.setMHSN(1, 0.0f);
    gp.setMHSC(1, 0.0f);
    gp.setMPOM(1, 0.9f);
    gp.setlrpmac(1, 0.2f);
    gp.setPSED(1, 0.5f);
    gp.setNSED(1, 0.5f);
    gp.setMBMP(1, 40.0f);
    gp.setMMAX(1, 500.0f);
    gp.setCDSTEM(1, 2.0f);
    gp.setDMV(1, 70000.0f);
    gp.setDWSA(1, 8.0f);
    gp.setANORM(1, 0.3f);
    gp.setMT1(1, 7.0f);
    gp.setMT2(1, 15.0f);
    gp.setMT3(1, 24.0f);
    gp.setMT4(1, 34.0f);
    gp.setMK1(1, 0.1f);
    gp.setMK2(1, 0.99f);
    gp.setMK3(1, 0.99f);
    gp.setMK4(1, 0.01f);
    gp.setMP(1, 0.005f);
    gp.setMN(1, 0.08f);
    gp.setMC(1, 0.45f);
    gp.setO2MR(1, 1.1f);
    gp.setO2MG(1, 1.4f);

    gp.O2LIM = 0.1f;
    // The loop bound comes from IMX1(), which is 40. Segments 1–22 get an SOD of 0.5, and segments
    // 23–40 (water body 2's branches) get 1.2.
    const int32_t segments = gp.IMX1();
    for (int s = 1; s <= segments; ++s) gp.setSOD(s, s < 23 ? 0.5f : 1.2f);

    // File names: the per-item defaults, but named bathymetry and meteorology files.
    clsFileNames& fn = cf.FileNames;
    // The file-name counts are set before RedimArray. The per-index setters that follow then
    // address water bodies 1–2. Both water bodies share one meteorology file.
    fn.NWB = 2;
    fn.NBR = 4;
    fn.NTR = 3;
    fn.RedimArray();
    fn.setBTHFN(1, "bth_river.npt");
    fn.setBTHFN(2, "bth_reservoir.npt");
    fn.setMETFN(1, "met_valley.npt");
    fn.setMETFN(2, "met_valley.npt");
    fn.setQWDFN("qwd.npt");
    fn.setQGTFN("qgt.npt");
    fn.setWSCFN("wsc.npt");
    fn.setSHDFN("shade.npt");
    fn.setTSRFN("tsr.opt");
    fn.setWDOFN("wdo.opt");
}

// What the builder writes, after one open and save so that every value is one its field can hold.
std::string ExampleText() {
    // The first text is never returned. Only the reread copy's output is returned, so the
    // committed file is text that this code reads and writes back unchanged.
    clsControlFile built;
    BuildExample(built);
    const std::string first = built.WriteToText();
    clsControlFile reread;
    // The first argument, "example", is the name given to the text being read.
    reread.ReadFromText("example", first);
    return reread.WriteToText();
}

// With QX_WRITE_EXAMPLES set to exactly "1", the file is rewritten before the comparison, so that
// run compares the fresh text with itself. Any other value, or none, only compares.
TEST(Example, CommittedFileIsWhatTheBuilderWrites) {
    const fs::path path = ExampleControlFile();
    const std::string text = ExampleText();
    const char* write = std::getenv("QX_WRITE_EXAMPLES");
    if (write && std::string(write) == "1") {
        // Binary mode keeps the bytes as built, with no newline translation, for the byte
        // comparison that follows.
        std::ofstream(path, std::ios::binary) << text;
    }
    EXPECT_EQ(ReadAll(path), text) << "run the test with QX_WRITE_EXAMPLES=1 to write the example anew";
}

// The committed file is copied into a temporary directory so that saving overwrites only the copy.
// Saving twice shows that a second save of the same document still matches byte for byte.
TEST(Example, OpenAndSaveIsByteIdentical) {
    const fs::path source = ExampleControlFile();
    TempDir dir("qx_example");
    const fs::path copy = dir.Path() / "qx_con.npt";
    fs::copy_file(source, copy);

    clsControlFile doc;
    doc.CFFileName = copy.string();
    const Outcome opened = doc.OpenFile();
    EXPECT_TRUE(opened.IsOk());
    // A warning on open fails the test, and its message is printed with the failure.
    EXPECT_FALSE(opened.HasWarning()) << opened.Message();
    EXPECT_EQ(doc.WaterBodies.NumWaterBody(), 2);
    EXPECT_EQ(doc.Branches.NumBranch(), 4);
    // ASSERT stops the test if saving fails, so the comparison never runs against a stale copy.
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadAll(copy), ReadAll(source));
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadAll(copy), ReadAll(source));
}

}  // namespace
