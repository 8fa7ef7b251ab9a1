/*
 * Holds constant lookup tables as inline constexpr arrays of plain structs or C strings, so every
 * file that includes the header shares one definition of each. Rows refer to each other by code
 * text or by position. Room ranges name a station id and an index into the room classes.
 * Other-item sections and employee departments use revenue ids. eyeDoctors and laserStaff count
 * leading rows of their tables. Nothing here touches a database; string fields are raw const char*
 * in the literals' encoding and must be converted before use.
 */
#pragma once

// The demo hospital's fixed contents: the tables the generator draws from (doctors, charge
// accounts, stations and rooms, procedures and their rates, medicines and supplies, revenue
// codes, holidays, zip codes, names, findings, employees). One place to read or extend them.
namespace hospitaldb::demo {

// One doctor row; every field points into a string literal, so the struct owns nothing and stays
// valid for the whole program.
struct DoctorData {
    // Four-digit text key, the form in which charge rows such as TreatmentCases' DoctorID values
    // quote a doctor.
    const char* id;
    const char* last;
    const char* first;
    const char* middle;
    // Free text where a subspecialty follows " - ", e.g. OPHTHALMOLOGY - RETINA; the leading
    // OPHTHALMOLOGY word is shared by exactly the rows eyeDoctors counts.
    const char* specialization;
};

// Fifteen rows with ids 1101 to 1115 in order, with the ophthalmologists grouped first.
inline constexpr DoctorData doctorData[] = {
    {"1101", "VILLAREAL", "CORAZON", "MENDOZA", "OPHTHALMOLOGY - RETINA"},
    {"1102", "SANTILLAN", "ERNESTO", "BAUTISTA", "OPHTHALMOLOGY - GLAUCOMA"},
    {"1103", "DE GUZMAN", "PATRICIA", "LUNA", "OPHTHALMOLOGY - CORNEA"},
    {"1104", "YAP", "ALBERT", "CHUA", "OPHTHALMOLOGY - RETINA"},
    {"1105", "MALLARI", "GERARDO", "TIONGSON", "OPHTHALMOLOGY"},
    {"1106", "OCAMPO", "LIZA", "RAMIREZ", "OPHTHALMOLOGY - NEURO-OPHTHALMOLOGY"},
    {"1107", "TUAZON", "ROMEO", "DAVID", "OPHTHALMOLOGY - PEDIATRIC"},
    {"1108", "BERNARDO", "CECILIA", "AGUILAR", "INTERNAL MEDICINE - ENDOCRINOLOGY"},
    {"1109", "ANG", "KENNETH", "SY", "INTERNAL MEDICINE - CARDIOLOGY"},
    {"1110", "SALONGA", "MIGUEL", "FERRER", "SURGERY"},
    {"1111", "DIMACULANGAN", "JOSEFINA", "PASCUAL", "ANESTHESIOLOGY"},
    {"1112", "QUIMPO", "RAFAEL", "NARVAEZ", "INTERNAL MEDICINE"},
    {"1113", "ABAD", "MARIA TERESA", "GATMAITAN", "PEDIATRICS"},
    {"1114", "LOPEZ", "VICENTE", "HERRERA", "NEUROLOGY"},
    {"1115", "NAVARRO", "ISABEL", "ESPINOSA", "FAMILY MEDICINE"},
};
// A plain count rather than a filter: it must equal the number of leading OPHTHALMOLOGY rows (ids
// 1101 to 1107), so inserting a doctor above them or an eye doctor after them puts it out of step
// with the table.
inline constexpr int eyeDoctors = 7; // the first seven are ophthalmologists

struct CompanyData {
    const char* account;
    const char* name;
    const char* type;
    // One free-text line with no separate town or zip field.
    const char* address;
};

// Ten accounts; two addresses contain Ñ, so the text is not plain ASCII.
inline constexpr CompanyData companyData[] = {
    {"A0101", "MEDISHIELD HEALTH PLANS INC.", "H", "21F AYALA TRIANGLE TOWER, MAKATI CITY"},
    {"A0102", "BAYANIHAN HEALTHCARE SYSTEMS", "H", "1180 EDSA, MANDALUYONG CITY"},
    {"A0103", "ARCHIPELAGO HMO CORPORATION", "H", "8 JUPITER ST., MAKATI CITY"},
    {"A0104", "KALINGA MEDICARE ASSURANCE", "H", "55 TIMOG AVE., QUEZON CITY"},
    {"A0105", "PACIFIC SUNRISE INSURANCE CO.", "I", "ORTIGAS CENTER, PASIG CITY"},
    {"A0201", "TALA SHIPPING LINES INC.", "C", "PIER 4, NORTH HARBOR, MANILA"},
    {"A0202", "DIWA SEMICONDUCTORS PHILS. INC.", "C", "LAGUNA TECHNOPARK, BIÑAN, LAGUNA"},
    {"A0203", "SAMPAGUITA FOODS CORPORATION", "C", "KM 18 WEST SERVICE ROAD, PARAÑAQUE"},
    {"A0204", "BUKLOD TEACHERS' COOPERATIVE", "C", "12 KALAW ST., MANILA"},
    {"A0205", "MAKILING AGRI-VENTURES INC.", "C", "NATIONAL HIGHWAY, CALAMBA CITY"},
};

// A nursing station; id is the short code that RoomRange.station must match.
struct StationData {
    const char* id;
    const char* name;
    // An extension kept as text like the other codes here.
    const char* phone;
};

// Five stations; roomRanges uses all five ids, and uses 3N for two ranges.
inline constexpr StationData stationData[] = {
    {"2N", "2ND FLOOR NORTH WING", "2201"}, {"2S", "2ND FLOOR SOUTH WING", "2202"},
    {"3N", "3RD FLOOR NORTH WING", "2301"}, {"4P", "4TH FLOOR PRIVATE SUITES", "2401"},
    {"PW", "PEDIATRIC WARD", "2501"},
};

// A room class; roomRanges refers to these by position, so the row order of roomClassData is part
// of the data.
struct RoomClassData {
    const char* id;
    const char* name;
    // Falls row by row, from 8500 for A down to 600 for E.
    double rate;
};

inline constexpr RoomClassData roomClassData[] = {
    {"A", "SUITE", 8500}, {"B", "PRIVATE", 4500},     {"C", "SEMI-PRIVATE", 2800},
    {"D", "WARD", 1500},  {"E", "SERVICE WARD", 600},
};

// Rooms as ranges: first number, count, class index, station, beds per room.
struct RoomRange {
    // Number of the first room; a range covers first to first + count - 1, so {211, 6, ...} gives
    // rooms 211 to 216.
    int first;
    int count;
    // Zero-based index into roomClassData, so 2 is the third row, class C, SEMI-PRIVATE at 2800;
    // it must stay below that table's five rows.
    int roomClass;
    // Must be an id present in stationData.
    const char* station;
    // Beds in each room, so a range holds count × beds beds; 4 rooms of 6 beds give 24.
    int beds;
};

// Six ranges give 32 rooms and 78 beds. Ranges must not overlap: 201 plus 10 rooms ends at 210
// just before 211, and 301 plus 4 ends at 304 just before 305.
inline constexpr RoomRange roomRanges[] = {
    {401, 8, 0, "4P", 1}, {201, 10, 1, "2N", 1}, {211, 6, 2, "2S", 2},
    {301, 4, 3, "3N", 6}, {305, 2, 4, "3N", 8},  {501, 2, 3, "PW", 4},
};

// Laser procedures: code, description, OPD rate (RateA), form type, treatment, fixed rate.
struct ExamData {
    const char* code;
    const char* name;
    // For example, LR11 at 9000 and LR14 at 7000 are the amounts TreatmentCases charges for those
    // codes.
    double rate;
    // One letter or empty: A on the visual-field tests LR01 to LR04, B on the angiographies LR05
    // to LR07, C on LR08 and LR18, and empty elsewhere.
    const char* formType;
    // True on exactly seven rows: LR11 to LR16 and LR23.
    bool olExam;
    // True on four rows, LR20, LR21, LR22 and LR24; no row sets both flags.
    bool fixRate;
};

// Twenty-five rows coded LR01 to LR25 in order; the LR prefix matches the LR id in revenueData.
inline constexpr ExamData examData[] = {
    {"LR01", "AUTOMATED VISUAL FIELD 24-2 (OU)", 2400, "A", false, false},
    {"LR02", "AUTOMATED VISUAL FIELD 30-2 (OU)", 2400, "A", false, false},
    {"LR03", "AUTOMATED VISUAL FIELD 10-2 (OU)", 2200, "A", false, false},
    {"LR04", "KINETIC VISUAL FIELD (OU)", 2000, "A", false, false},
    {"LR05", "FLUORESCEIN ANGIOGRAPHY (OU)", 6500, "B", false, false},
    {"LR06", "FLUORESCEIN ANGIOGRAPHY WITH COLOR FUNDUS PHOTOGRAPHY", 7800, "B", false, false},
    {"LR07", "INDOCYANINE GREEN ANGIOGRAPHY", 9500, "B", false, false},
    {"LR08", "FUNDUS PHOTOGRAPHY (OU)", 1800, "C", false, false},
    {"LR09", "OPTICAL COHERENCE TOMOGRAPHY - MACULA (OU)", 3500, "", false, false},
    {"LR10", "OPTICAL COHERENCE TOMOGRAPHY - RNFL (OU)", 3500, "", false, false},
    {"LR11", "PANRETINAL PHOTOCOAGULATION (PER SESSION)", 9000, "", true, false},
    {"LR12", "FOCAL / GRID LASER PHOTOCOAGULATION", 8000, "", true, false},
    {"LR13", "YAG LASER CAPSULOTOMY", 7500, "", true, false},
    {"LR14", "LASER PERIPHERAL IRIDOTOMY", 7000, "", true, false},
    {"LR15", "SELECTIVE LASER TRABECULOPLASTY", 12000, "", true, false},
    {"LR16", "BARRIER LASER RETINOPEXY", 8500, "", true, false},
    {"LR17", "A-SCAN BIOMETRY (OU)", 1500, "", false, false},
    {"LR18", "B-SCAN OCULAR ULTRASOUND", 2000, "C", false, false},
    {"LR19", "CORNEAL TOPOGRAPHY", 2500, "", false, false},
    {"LR20", "PACHYMETRY (OU)", 800, "", false, true},
    {"LR21", "APPLANATION TONOMETRY", 300, "", false, true},
    {"LR22", "AUTOREFRACTION", 250, "", false, true},
    {"LR23", "INTRAVITREAL INJECTION (PROCEDURE FEE)", 5000, "", true, false},
    {"LR24", "LASER ROOM USE (PER HOUR)", 3000, "", false, true},
    {"LR25", "BEDSIDE SLIT LAMP EXAMINATION", 600, "", false, false},
};

// Rates of the room classes B to E as a share of the OPD rate.
inline constexpr double classShare[] = {1.0, 0.95, 0.9, 0.8, 0.6};

// A charge item outside the laser tables with a single rate; section is a revenueData id, HS or XR
// in the rows below.
struct OtherItemData {
    const char* code;
    const char* name;
    const char* section;
    double rate;
};

inline constexpr OtherItemData otherItemData[] = {
    {"HS01", "ELECTROCARDIOGRAM (12 LEADS)", "HS", 450},
    {"HS02", "2D ECHOCARDIOGRAPHY WITH DOPPLER", "HS", 4800},
    {"HS03", "TREADMILL STRESS TEST", "HS", 3200},
    {"XR01", "CHEST PA", "XR", 550},
    {"XR02", "ORBITS SERIES", "XR", 1200},
};

// One stock item, used by both the medicine and supply tables; generic groups items of one
// substance, as the two syringe rows both read SYRINGE.
struct StockData {
    const char* code;
    const char* name;
    const char* generic;
    // The unit the price applies to, such as BTL, TAB or PC.
    const char* unit;
    double priceOut;
};

// Twenty medicines coded 100101 to 100120 in order; the 1001 prefix keeps them apart from the 2001
// codes of supplyData.
inline constexpr StockData medicineData[] = {
    {"100101", "TROPICAMIDE 1% EYE DROPS 15ML", "TROPICAMIDE", "BTL", 295},
    {"100102", "PHENYLEPHRINE 2.5% EYE DROPS 5ML", "PHENYLEPHRINE", "BTL", 260},
    {"100103", "PROPARACAINE 0.5% EYE DROPS 15ML", "PROPARACAINE", "BTL", 410},
    {"100104", "FLUORESCEIN SODIUM 10% INJECTION 5ML", "FLUORESCEIN SODIUM", "AMP", 1150},
    {"100105", "TIMOLOL 0.5% EYE DROPS 5ML", "TIMOLOL MALEATE", "BTL", 380},
    {"100106", "LATANOPROST 0.005% EYE DROPS 2.5ML", "LATANOPROST", "BTL", 890},
    {"100107", "PREDNISOLONE ACETATE 1% EYE DROPS 5ML", "PREDNISOLONE ACETATE", "BTL", 540},
    {"100108", "MOXIFLOXACIN 0.5% EYE DROPS 5ML", "MOXIFLOXACIN", "BTL", 620},
    {"100109", "TOBRAMYCIN + DEXAMETHASONE EYE OINTMENT 3.5G", "TOBRAMYCIN + DEXAMETHASONE", "TUBE",
     480},
    {"100110", "ACETAZOLAMIDE 250MG TABLET", "ACETAZOLAMIDE", "TAB", 18},
    {"100111", "BRIMONIDINE 0.2% EYE DROPS 5ML", "BRIMONIDINE TARTRATE", "BTL", 720},
    {"100112", "PILOCARPINE 2% EYE DROPS 15ML", "PILOCARPINE", "BTL", 350},
    {"100113", "CARBOXYMETHYLCELLULOSE 0.5% LUBRICANT EYE DROPS 15ML", "CARBOXYMETHYLCELLULOSE",
     "BTL", 310},
    {"100114", "CYCLOPENTOLATE 1% EYE DROPS 15ML", "CYCLOPENTOLATE", "BTL", 365},
    {"100115", "KETOROLAC 0.5% EYE DROPS 5ML", "KETOROLAC TROMETHAMINE", "BTL", 455},
    {"100116", "DORZOLAMIDE 2% EYE DROPS 5ML", "DORZOLAMIDE", "BTL", 830},
    {"100117", "ATROPINE 1% EYE DROPS 5ML", "ATROPINE SULFATE", "BTL", 240},
    {"100118", "BEVACIZUMAB 100MG/4ML INJECTION", "BEVACIZUMAB", "VIAL", 14500},
    {"100119", "LIDOCAINE 2% INJECTION 5ML", "LIDOCAINE", "AMP", 45},
    {"100120", "PARACETAMOL 500MG TABLET", "PARACETAMOL", "TAB", 6},
};

// Fifteen supplies coded 200101 to 200115 in order.
inline constexpr StockData supplyData[] = {
    {"200101", "STERILE GAUZE PAD 4X4", "GAUZE", "PC", 8},
    {"200102", "COTTON BALLS", "COTTON", "PACK", 35},
    {"200103", "STERILE EYE PAD", "EYE PAD", "PC", 25},
    {"200104", "SURGICAL PAPER TAPE 1 INCH", "PAPER TAPE", "ROLL", 85},
    {"200105", "TUBERCULIN SYRINGE 1CC", "SYRINGE", "PC", 18},
    {"200106", "DISPOSABLE SYRINGE 3CC", "SYRINGE", "PC", 14},
    {"200107", "HYPODERMIC NEEDLE G30", "NEEDLE", "PC", 12},
    {"200108", "IV CANNULA G22", "IV CANNULA", "PC", 65},
    {"200109", "ALCOHOL PREP PAD", "ALCOHOL PAD", "PC", 4},
    {"200110", "EXAMINATION GLOVES (PAIR)", "GLOVES", "PAIR", 12},
    {"200111", "STERILE SURGICAL GLOVES SIZE 7 (PAIR)", "GLOVES", "PAIR", 48},
    {"200112", "PLASTIC EYE SHIELD", "EYE SHIELD", "PC", 55},
    {"200113", "DISPOSABLE LID SPECULUM", "LID SPECULUM", "PC", 180},
    {"200114", "POVIDONE-IODINE 5% SOLUTION 10ML", "POVIDONE-IODINE", "BTL", 95},
    {"200115", "SODIUM CHLORIDE 0.9% 500ML", "SODIUM CHLORIDE", "BTL", 75},
};

// A revenue code with a Y or N flag held as a string.
struct RevenueData {
    const char* id;
    const char* name;
    // Y on exactly the first four rows, LR, LM, LC and MD, and N on the other fourteen.
    const char* lrActive;
};

// Eighteen ids that other tables quote as section or department codes: otherItemData's HS and XR,
// employeeData's LR and HS, and LateChargeItems' LM, LC, HK and HN.
inline constexpr RevenueData revenueData[] = {
    {"LR", "LASER PROCEDURE", "Y"},
    {"LM", "LASER MEDICINE", "Y"},
    {"LC", "LASER SUPPLIES", "Y"},
    {"MD", "PROFESSIONAL FEE", "Y"},
    {"OL", "LASER (OUT-PATIENT)", "N"},
    {"HS", "HEART STATION", "N"},
    {"HK", "HEART STATION SUPPLIES", "N"},
    {"HN", "HEART STATION MEDICINES", "N"},
    {"HM", "HEART STATION MONITORING", "N"},
    {"HP", "HEART STATION PROCEDURES", "N"},
    {"XR", "RADIOLOGY", "N"},
    {"LB", "LABORATORY", "N"},
    {"PH", "PHARMACY", "N"},
    {"CS", "CENTRAL SUPPLY", "N"},
    {"RB", "ROOM AND BOARD", "N"},
    {"OR", "OPERATING ROOM", "N"},
    {"ER", "EMERGENCY ROOM", "N"},
    {"PT", "PHYSICAL THERAPY", "N"},
};

// A holiday given as year, one-based month and day of month in separate ints rather than a date
// value.
struct HolidayData {
    int year;
    int month;
    int dayOfMonth;
    const char* name;
    // The string 1 or 0; 0 appears only on Maundy Thursday, Good Friday and National Heroes Day,
    // and 1 on every other row.
    const char* fixed;
};

// Twenty rows reaching into a second year. Names repeat across years, so year, month and day
// identify a row, not name. Several names hold an apostrophe, so they need bound values rather
// than splicing into SQL text.
inline constexpr HolidayData holidayData[] = {
    {2026, 1, 1, "NEW YEAR'S DAY", "1"},
    {2026, 2, 25, "EDSA PEOPLE POWER REVOLUTION ANNIVERSARY", "1"},
    {2026, 4, 2, "MAUNDY THURSDAY", "0"},
    {2026, 4, 3, "GOOD FRIDAY", "0"},
    {2026, 4, 9, "ARAW NG KAGITINGAN", "1"},
    {2026, 5, 1, "LABOR DAY", "1"},
    {2026, 6, 12, "INDEPENDENCE DAY", "1"},
    {2026, 8, 21, "NINOY AQUINO DAY", "1"},
    {2026, 8, 31, "NATIONAL HEROES DAY", "0"},
    {2026, 11, 1, "ALL SAINTS' DAY", "1"},
    {2026, 11, 30, "BONIFACIO DAY", "1"},
    {2026, 12, 8, "FEAST OF THE IMMACULATE CONCEPTION", "1"},
    {2026, 12, 24, "CHRISTMAS EVE", "1"},
    {2026, 12, 25, "CHRISTMAS DAY", "1"},
    {2026, 12, 30, "RIZAL DAY", "1"},
    {2026, 12, 31, "LAST DAY OF THE YEAR", "1"},
    {2027, 1, 1, "NEW YEAR'S DAY", "1"},
    {2027, 3, 25, "MAUNDY THURSDAY", "0"},
    {2027, 3, 26, "GOOD FRIDAY", "0"},
    {2027, 4, 9, "ARAW NG KAGITINGAN", "1"},
};

// A zip code with its town and province; zip is text and is compared as a string.
struct ZipData {
    const char* zip;
    const char* town;
    const char* province;
};

// Twelve rows, each with a distinct zip.
inline constexpr ZipData zipData[] = {
    {"1100", "QUEZON CITY", "METRO MANILA"},
    {"1000", "MANILA", "METRO MANILA"},
    {"1200", "MAKATI CITY", "METRO MANILA"},
    {"1600", "PASIG CITY", "METRO MANILA"},
    {"1550", "MANDALUYONG CITY", "METRO MANILA"},
    {"1800", "MARIKINA CITY", "METRO MANILA"},
    {"1740", "LAS PIÑAS CITY", "METRO MANILA"},
    {"1700", "PARAÑAQUE CITY", "METRO MANILA"},
    {"1870", "ANTIPOLO CITY", "RIZAL"},
    {"4027", "CALAMBA CITY", "LAGUNA"},
    {"4024", "BIÑAN CITY", "LAGUNA"},
    {"4114", "DASMARIÑAS CITY", "CAVITE"},
};

// Code and label pairs; SEPARATED uses X because S already stands for SINGLE, which keeps every
// code unique.
inline constexpr const char* civilStatusData[][2] = {
    {"S", "SINGLE"}, {"M", "MARRIED"}, {"W", "WIDOWED"}, {"X", "SEPARATED"}, {"A", "ANNULLED"},
};

// Seventy-eight surnames. Some have several words (DE LOS SANTOS), some contain Ñ or an
// apostrophe-free non-ASCII letter, so callers must not split on spaces or treat the text as
// ASCII.
inline constexpr const char* lastNames[] = {
    "SANTOS",     "REYES",    "CRUZ",      "BAUTISTA",      "OCAMPO",       "GARCIA",
    "MENDOZA",    "TORRES",   "TOMAS",     "ANDRADA",       "CASTILLO",     "FLORES",
    "VILLANUEVA", "RAMOS",    "CASTRO",    "RIVERA",        "AQUINO",       "NAVARRO",
    "SALAZAR",    "MERCADO",  "DELA CRUZ", "DE LEON",       "DEL ROSARIO",  "SANTIAGO",
    "PASCUAL",    "GONZALES", "LIM",       "TAN",           "CO",           "SY",
    "DIZON",      "MANALO",   "MACARAEG",  "PANGILINAN",    "SORIANO",      "LACSON",
    "ESPIRITU",   "VALDEZ",   "CABRERA",   "DOMINGO",       "FERNANDEZ",    "GUTIERREZ",
    "HERNANDEZ",  "ILAGAN",   "JAVIER",    "LAUREL",        "MAGBANUA",     "NATIVIDAD",
    "PADILLA",    "QUINTO",   "SAMSON",    "TOLENTINO",     "UMALI",        "VERGARA",
    "YAMBAO",     "ZAMORA",   "BALTAZAR",  "CORPUZ",        "DATU",         "EVANGELISTA",
    "FAJARDO",    "GALANG",   "HIZON",     "IGNACIO",       "MARTINEZ",     "MUÑOZ",
    "PEÑA",       "NUÑEZ",    "OBLENA",    "PEREZ",         "RODRIGUEZ",    "SARMIENTO",
    "TIANGCO",    "VELASCO",  "SMITH",     "DE LOS SANTOS", "BUENAVENTURA", "AGUSTIN",
};

// Forty given names, several of two words such as MARK ANTHONY; femaleNames also has forty.
inline constexpr const char* maleNames[] = {
    "JUAN",     "JOSE",     "PEDRO",      "RAMON",    "EDUARDO",      "ROBERTO",   "RICARDO",
    "DANILO",   "ARNEL",    "JERICHO",    "PAOLO",    "MARK ANTHONY", "JOHN PAUL", "ANTONIO",
    "FERNANDO", "ROGELIO",  "ERNESTO",    "ALFREDO",  "MANUEL",       "RAFAEL",    "CARLO",
    "JOMAR",    "REYNALDO", "BIENVENIDO", "CRISANTO", "NESTOR",       "ROMMEL",    "VICENTE",
    "GABRIEL",  "MIGUEL",   "ANGELO",     "KEVIN",    "JAYSON",       "DENNIS",    "RODEL",
    "EFREN",    "FELIPE",   "ISIDRO",     "LEONARDO", "TEODORO",
};

// Includes the abbreviation MA. with its period, so given names may hold punctuation.
inline constexpr const char* femaleNames[] = {
    "MARIA",    "ANA",        "ROSARIO",  "CARMELITA",  "LUZVIMINDA",  "JOCELYN",    "MARICEL",
    "ERLINDA",  "FLORDELIZA", "KRISTINE", "ANGELICA",   "MA. LOURDES", "TERESITA",   "REMEDIOS",
    "CONSUELO", "MILAGROS",   "NORMA",    "EVANGELINE", "JENNIFER",    "CHERRY MAE", "GRACE",
    "JOY",      "RHODORA",    "CORAZON",  "LEONORA",    "ESPERANZA",   "DOLORES",    "AURORA",
    "PRECIOUS", "CATHERINE",  "MYLENE",   "SHEILA",     "LIZA",        "NENITA",     "VIRGINIA",
    "ZENAIDA",  "PERLA",      "JOSEFINA", "AMELIA",     "BEATRIZ",
};

// Fifteen streets, abbreviations kept as written.
inline constexpr const char* streets[] = {
    "MABINI ST.",     "RIZAL AVE.", "BONIFACIO ST.",   "LUNA ST.",        "DEL PILAR ST.",
    "JACINTO ST.",    "BURGOS ST.", "AGUINALDO HWAY.", "MAGSAYSAY BLVD.", "QUEZON AVE.",
    "SAMPAGUITA ST.", "KAMIA ST.",  "ILANG-ILANG ST.", "NARRA ST.",       "MOLAVE ST.",
};

// Fifteen entries, one containing Ñ.
inline constexpr const char* barangays[] = {
    "SAN ROQUE",   "POBLACION",   "BAGONG SILANGAN", "SAN ISIDRO",   "STO. NIÑO",
    "MALANDAY",    "CALUMPANG",   "UGONG",           "KAPITOLYO",    "BF HOMES",
    "SAN ANTONIO", "HOLY SPIRIT", "BATASAN HILLS",   "COMMONWEALTH", "PINAGKAISAHAN",
};

// Sixteen labels.
inline constexpr const char* occupations[] = {
    "RETIRED",     "TEACHER", "ENGINEER",       "HOUSEWIFE",         "DRIVER", "NURSE",
    "ACCOUNTANT",  "VENDOR",  "SEAFARER",       "STUDENT",           "CLERK",  "FARMER",
    "BUSINESSMAN", "OFW",     "SECURITY GUARD", "CALL CENTER AGENT",
};

// Nine complaints.
inline constexpr const char* complaints[] = {
    "BLURRED VISION",           "EYE REDNESS", "FOLLOW-UP CHECK-UP", "DIABETIC EYE SCREENING",
    "GLAUCOMA FOLLOW-UP",       "FLOATERS",    "EYE PAIN",           "SUDDEN LOSS OF VISION OD",
    "HEADACHE WITH EYE STRAIN",
};

// Ten diagnoses; the first puts two diagnoses in one string separated by a semicolon.
inline constexpr const char* diagnoses[] = {
    "DIABETES MELLITUS TYPE 2; DIABETIC RETINOPATHY",
    "CATARACT, SENILE, OD - FOR PHACOEMULSIFICATION",
    "ACUTE ANGLE CLOSURE GLAUCOMA OS",
    "RHEGMATOGENOUS RETINAL DETACHMENT OD",
    "HYPERTENSIVE URGENCY",
    "COMMUNITY ACQUIRED PNEUMONIA",
    "CEREBROVASCULAR DISEASE, INFARCT",
    "CHRONIC KIDNEY DISEASE STAGE 4",
    "DENGUE FEVER WITHOUT WARNING SIGNS",
    "PITUITARY MACROADENOMA",
};

// Eight entries, one with an apostrophe, so any SQL built from them needs bound values.
inline constexpr const char* wardNurses[] = {
    "RN J. MACARAEG", "RN A. SOLIMAN",  "RN P. DAVID",  "RN L. CATACUTAN",
    "RN R. ILUSTRE",  "RN K. BAUTISTA", "RN M. O'NEIL", "RN S. PANGANIBAN",
};

// Six entries.
inline constexpr const char* indications[] = {
    "GLAUCOMA SUSPECT",
    "PRIMARY OPEN ANGLE GLAUCOMA, FOLLOW-UP",
    "PITUITARY ADENOMA, R/O CHIASMAL COMPRESSION",
    "OCULAR HYPERTENSION",
    "OPTIC NEURITIS, FOLLOW-UP",
    "HYDROXYCHLOROQUINE SCREENING",
};

// The three field tables differ in length, 6 findings, 5 impressions and 4 interpretations, so an
// index into one cannot be reused for the others.
inline constexpr const char* fieldFindings[] = {
    "RELIABLE TEST. FULL FIELD, NO SIGNIFICANT DEFECT.",
    "RELIABLE TEST. SUPERIOR ARCUATE DEFECT.",
    "INFERIOR NASAL STEP.",
    "GENERALIZED DEPRESSION, MD -6.2 DB.",
    "TEMPORAL HEMIANOPIC DEFECT RESPECTING THE VERTICAL MERIDIAN.",
    "HIGH FIXATION LOSSES; INTERPRET WITH CAUTION.",
};

inline constexpr const char* fieldImpressions[] = {
    "NORMAL VISUAL FIELDS OU",
    "EARLY GLAUCOMATOUS FIELD LOSS OD",
    "MODERATE GLAUCOMATOUS FIELD LOSS OU",
    "BITEMPORAL HEMIANOPIA",
    "NON-SPECIFIC FIELD DEPRESSION OS",
};

inline constexpr const char* fieldInterpretations[] = {
    "CORRELATE WITH OPTIC DISC FINDINGS AND OCT RNFL.",
    "REPEAT TEST IN 6 MONTHS.",
    "PROGRESSION COMPARED WITH THE PREVIOUS TEST; CONSIDER TREATMENT CHANGE.",
    "REFER TO NEUROSURGERY FOR IMAGING CORRELATION.",
};

// Each entry holds a COLOR part followed by a RED FREE part in one string.
inline constexpr const char* photoFindings[] = {
    "COLOR: DOT-BLOT HEMORRHAGES AND HARD EXUDATES OU. RED FREE: MICROANEURYSMS OU.",
    "COLOR: FLAME HEMORRHAGES ALONG THE SUPEROTEMPORAL ARCADE OD. RED FREE: TORTUOUS VEINS.",
    "COLOR: GRAYISH SUBRETINAL LESION AT THE FOVEA OS. RED FREE: UNREMARKABLE OD.",
    "COLOR: NEOVASCULARIZATION OF THE DISC OD. RED FREE: VITREOUS HEMORRHAGE INFERIORLY.",
};

// Rows line up with angiographyAssessments and angiographySuggestions: entry i of each describes
// the same eye, as entry 2's late subfoveal leakage, choroidal membrane and anti-VEGF plan do.
// Pick all three with one index and edit them together.
inline constexpr const char* angiographyFindings[] = {
    "NORMAL ARM-RETINA TIME; LATE LEAKAGE FROM MICROANEURYSMS WITHIN 1 DD OF THE FOVEA OU.",
    "AREAS OF CAPILLARY NON-PERFUSION TEMPORAL TO THE MACULA OD.",
    "EARLY LACY HYPERFLUORESCENCE WITH LATE LEAKAGE, SUBFOVEAL OS.",
    "PROFUSE LEAKAGE FROM NEW VESSELS AT THE DISC OD; BLOCKED FLUORESCENCE INFERIORLY.",
};

inline constexpr const char* angiographyAssessments[] = {
    "MODERATE NON-PROLIFERATIVE DIABETIC RETINOPATHY WITH CLINICALLY SIGNIFICANT MACULAR EDEMA OU",
    "BRANCH RETINAL VEIN OCCLUSION, SUPEROTEMPORAL, OD",
    "CLASSIC CHOROIDAL NEOVASCULAR MEMBRANE OS",
    "PROLIFERATIVE DIABETIC RETINOPATHY OD",
};

inline constexpr const char* angiographySuggestions[] = {
    "FOCAL / GRID LASER PHOTOCOAGULATION OU.",
    "SECTORAL LASER PHOTOCOAGULATION OD; REPEAT FA IN 3 MONTHS.",
    "INTRAVITREAL ANTI-VEGF INJECTION OS, MONTHLY FOR 3 MONTHS.",
    "PANRETINAL PHOTOCOAGULATION OD IN 3 SESSIONS.",
};

// Six entries, the same count as treatmentRemarks.
inline constexpr const char* treatmentDiagnoses[] = {
    "PROLIFERATIVE DIABETIC RETINOPATHY OU",
    "POSTERIOR CAPSULE OPACIFICATION OD",
    "PRIMARY ANGLE CLOSURE SUSPECT OU",
    "PRIMARY OPEN ANGLE GLAUCOMA OU",
    "LATTICE DEGENERATION WITH ATROPHIC HOLE OS",
    "CENTRAL RETINAL VEIN OCCLUSION WITH MACULAR EDEMA OD",
};

// Some remarks carry numbers with units, and one holds an apostrophe.
inline constexpr const char* treatmentRemarks[] = {
    "TOLERATED THE PROCEDURE WELL.",       "1200 SPOTS, 200 UM, 0.1 S, 250 MW.",
    "IOP 30 MINUTES AFTER: 14 MMHG.",      "PATIENT ADVISED TO RETURN AFTER 2 WEEKS.",
    "MILD DISCOMFORT; GIVEN PARACETAMOL.", "FOLLOW-UP WITH DR. VILLAREAL'S CLINIC.",
};

// Seven flows, each a run of Open, Click and Exit steps ending in "; ", written as adjacent
// literals that the compiler joins into one string. Because every flow ends with "; ", flows can
// be concatenated without a separator.
inline constexpr const char* activityFlows[] = {
    "Open List of Patient Form; Click Process; Exit List of Patient Form; Open Request Entry "
    "Form; Click Save and Print; Exit Request Entry Form; ",
    "Open Result Entry Form; Click Process; Open Visual Fields Report Form; Click Save and Print; "
    "Exit Visual Fields Report Form; Click Close; Exit Result Entry Form; ",
    "Open Assessment Entry Form; Click Save and Print; Exit Assessment Entry Form; ",
    "Open Treatment Session Entry Form; Click Add; Click Save; Click Exit; Exit Treatment Session "
    "Entry Form; ",
    "Open Re-printing of Charge Slip; Click Re-print; Click Cancel; Exit Re-printing of Charge "
    "Slip; ",
    "Open Out Patient Request Entry Form; Click Save; Exit Out Patient Request Entry Form; ",
    "Open Result Entry Form; Click Process; Open Fluorescein Angiography (FA) Form; Click Save; "
    "Exit Fluorescein Angiography (FA) Form; Click Close; Exit Result Entry Form; ",
};

// A staff row; code is the user id that charge rows record, as 1001 in TreatmentCases' UserID.
struct EmployeeData {
    const char* code;
    const char* last;
    const char* first;
    const char* middle;
    // Written out by hand rather than built from last, first and middle, with a credential suffix
    // on some rows.
    const char* displayName;
    // A revenueData id: LR on four rows, HS on one.
    const char* dept;
    const char* position;
    const char* password;
};

// The laser staff come first, and must stay first because laserStaff counts them.
inline constexpr EmployeeData employeeData[] = {
    {"1001", "GATCHALIAN", "MARISOL", "TORRES", "MARISOL T. GATCHALIAN, RN", "LR", "STAFF NURSE",
     "demo"},
    {"1002", "DIMAANO", "ROWENA", "PEREZ", "ROWENA P. DIMAANO", "LR", "OPHTHALMIC TECHNICIAN",
     "tech"},
    {"1003", "ESGUERRA", "BENJAMIN", "CRUZ", "BENJAMIN C. ESGUERRA", "LR", "CHARGE CLERK", "clerk"},
    {"1004", "LAPUZ", "TERESITA", "MANALO", "TERESITA M. LAPUZ, RN", "LR", "HEAD NURSE", "head"},
    {"2001", "SORIANO", "EDGARDO", "LIM", "EDGARDO L. SORIANO", "HS", "CARDIOVASCULAR TECHNICIAN",
     "heart"},
};
// Must equal the number of leading rows whose dept is LR, codes 1001 to 1004.
inline constexpr int laserStaff = 4; // the first four belong to the laser department
inline constexpr const char* cashierCode = "2107";

// Patients that show names the program must handle: an apostrophe, non-Latin letters,
// a very long given name, letters with diacritics.
struct FeaturedData {
    const char* last;
    const char* first;
    // Empty on one row of each table below, so code must accept a blank middle name.
    const char* middle;
    // M or F as a one-letter string.
    const char* sex;
    // Only the year is stored; there is no month or day.
    int birthYear;
};

// Six patients. The long given name is 35 characters, so any field narrower than that would cut
// it. Other rows hold an apostrophe, Chinese characters, Ñ and Vietnamese diacritics.
inline constexpr FeaturedData featuredPatients[] = {
    {"O'BRIEN", "SEAN PATRICK", "DELA CRUZ", "M", 1958},
    {"王", "小明", "陈", "M", 1975},
    {"SMITH", "JOHN ROBERT", "CRUZ", "M", 1949},
    {"DELA CRUZ", "MARIA CONCEPCION ESPERANZA VICTORIA", "SANTOS", "F", 1962},
    {"MUÑOZ", "MA. LOURDES", "PEÑA", "F", 1980},
    {"NGUYỄN", "THỊ LAN", "", "F", 1986},
};

// Two more patients, one with Cyrillic letters and an empty middle name.
inline constexpr FeaturedData featuredCashPatients[] = {
    {"O'CONNOR", "BRIDGET", "ALVAREZ", "F", 1971},
    {"ИВАНОВА", "АННА", "", "F", 1990},
};

// Seven fees, rising from 500 to 3000.
inline constexpr double professionalFees[] = {500, 800, 1000, 1500, 2000, 2500, 3000};

// Six remarks, several containing apostrophes.
inline constexpr const char* noticeRemarks[] = {
    "MAY GO HOME. FOLLOW-UP AT THE EYE CLINIC AFTER 1 WEEK.",
    "HOME PER DR. VILLAREAL; PATIENT'S DAUGHTER TO SETTLE THE ACCOUNT.",
    "MAY GO HOME WITH MEDICATIONS. FOR REPEAT FA AFTER 3 MONTHS.",
    "DISCHARGE AGAINST MEDICAL ADVICE; WAIVER SIGNED.",
    "TRANSFER TO A HOSPITAL NEARER HOME.",
    "MAY GO HOME. CONTINUE EYE DROPS AS PRESCRIBED.",
};

// The last entry is an empty string, so a pick from this table can leave the remark blank.
inline constexpr const char* nurseRemarks[] = {
    "FOR EXAM TODAY PER DR. YAP'S ORDER.",
    "PATIENT ON WHEELCHAIR.",
    "DILATE BOTH EYES BEFORE THE EXAM.",
    "",
};

} // namespace hospitaldb::demo
