// Seeds of the stored tables' fuzz target (NetXiKS_fuzz.cpp): blocks written
// by the tables themselves, in the current layout and in older ones, with
// the first two bytes that choose the table and the data version. Apart from
// the target because they need the stored record types of many tables; the
// people's and the course models' and requests' seeds in two more files
// (NetXiKSGrainesPersonnes_fuzz.cpp, NetXiKSGrainesDemandes_fuzz.cpp), each
// of these alone taking up to 2.7 GB to compile.
#include <iterator>
#include <span>
#include <tuple>

#include "core/serialisation/ChainesCourtes.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "model/calendrier/Domaine.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Civilite.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/NetTableKS_ListesReference.h"
#include "model/stockage/NetTableKS_PublicationSurInternet.h"
#include "model/stockage/NetTableKS_Ressource.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/testing/NetXiKSFuzz.h"
#include "model/testing/StockageEssai.h"

namespace {
using namespace ks;
}  // namespace

// Fills Graines with inputs made of two choosing bytes and a stored block. Blocks come from three
// sources: rows created in a test stand and written by its descriptor, stored structs turned into
// bytes, and hex text laid out by hand. An odd first byte is twice the table's rank plus one, an
// even one means the rich descriptor; the second byte is a position in the target's version list.
// Ranks are mostly looked up by name, but CIVILITE's is also written as a plain 01 and the version
// positions are literals, so new versions belong at the end of that list.
KS_FUZZ_GRAINES(NetXiKS) {
  // Static: the lambdas below read it without a capture.
  static const std::span<const char* const> tables = essai::TablesStockeesFuzzNetXiKS();
  essai::TStandStockage stand({12, 0, 0, 0});
  // This descriptor works over the stand's civility table and is taken while the seed rows do not
  // exist yet. The block is made later, by EcrireBlocFuzzNetXiKS, so the rows must be created
  // before that call.
  TNetXi* riche = essai::DescripteurFuzzNetXiKS(stand);
  for (const char* nom : {"M.", "Mme", "Pr é"}) {
    TypeCivilite r;
    stand.Base->XiCivilite()->InitialiserNouvelArticle(r);
    // One of the names holds an accented letter, two bytes in UTF-8; reading it as Latin-1 would
    // make two characters of it.
    r.Nom = QString::fromUtf8(nom);
    stand.Base->XiCivilite()->CreerArticle(r);
  }
  Graines.append(QByteArray(2, '\0') + essai::EcrireBlocFuzzNetXiKS(riche));
  // The same rows through the table's own descriptor: the first 01 is rank 0, CIVILITE, and the
  // second is position 1 of the version list, 10.0.1.
  Graines.append(QByteArray("\x01\x01", 2) + essai::EcrireBlocFuzzNetXiKS(stand.Descripteur("CIVILITE")));
  // An older block: two short strings, one too long.
  Graines.append(QByteArray("\x01\x01", 2) +
                 QByteArray::fromHex("0900000002000000" "4172546907000000" "02004D002E000000000000000000"
                                     "4172546909000000" "060041004200430044004500"));
  // Resources: a room, a class and a group in the current layout; a teacher
  // and a room with its managers below 10.0.0 (both post-read actions).
  {
    essai::TStandStockage ressources({12, 0, 1, 0});
    TXiRessource* table = ressources.Base->XiRessource();
    for (TypeGenreRessource genre : {TypeGenreRessource::Salle, TypeGenreRessource::Classe, TypeGenreRessource::Groupe}) {
      TypeRessource r;
      // The kind is set by the initialisation, which comes first so that it cannot overwrite the
      // name and owner given next.
      table->InitialiserArticle(r, genre);
      r.Nom = QStringLiteral("R%1").arg(int(genre));
      r.Proprietaire = 0;
      table->CreerArticle(r);
    }
    // RESSOURCE has rank 21, so its first byte is 2 * 21 + 1 = 43; the target shifts it right by
    // one and finds 21 again.
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("RESSOURCE")) + QByteArray(1, '\x04') +
                   essai::EcrireBlocFuzzNetXiKS(ressources.Descripteur("RESSOURCE")));
    TypeNetRessourceAvant_10_0_0 professeur;
    professeur.Ident = 7;
    professeur.Nom = QStringLiteral("Du Pont");
    professeur.IdentifiantConnexion = QStringLiteral("dp");
    professeur.QuotiteService = 150;
    TypeNetRessourceAvant_10_0_0 salle;
    salle.Ident = 8;
    salle.Genre = 5;
    salle.Nom = QStringLiteral("S");
    // Three entries in one text: a blank follows the first separator but not the second, and the
    // last entry has no at sign.
    salle.EmailResponsable = QStringLiteral("a@x; b@y;c");
    // Head of a two-row block: 08000000 is the highest ident and 02000000 the row count. The
    // marker 41725469 is left out here because it comes before each row, so the loop adds it. A
    // third record would need both numbers changed.
    QByteArray bloc = QByteArray::fromHex("0800000002000000");
    // Both records must have the same type for the braced list to compile, and they are written in
    // the order given, ident 7 and then 8.
    for (const auto& e : {professeur, salle}) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(e);
      bloc += QByteArray::fromHex("41725469") + QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    }
    // Position 5 is 9.0.0, the version that goes with the structs below 10.0.0 used for both rows.
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("RESSOURCE")) + QByteArray(1, '\x05') + bloc);
  }
  // Weightings, subjects, curricula, programmes and external files: one row
  // of ident 7 in the current layout (the second byte: a 12.0.1.0 base).
  {
    // Each text starts at the row's ident, since the loop below adds the block head. Numbers are
    // little-endian and a string is a four-byte length followed by its bytes: in FICHIEREXTERNE,
    // the second 07000000 announces the seven bytes 615C622E706466. The blanks only help reading,
    // as QByteArray::fromHex skips characters that are not hex digits. A wrong length would shift
    // all the fields after it.
    const std::pair<const char*, const char*> lignes[] = {
        {"PONDERATION", "07000000 03000000 02000000"},
        {"MATIERE", "07000000 01000000 4D 00000000 01000000 58 00000000 80808000 02000000 08000000 14000000 01 00 "
                    "05000000"},
        {"RELATIONRESSOURCEMATIERE", "07000000 02 16000000 1F000000 20000000"},
        {"CURSUS", "07000000 01000000 43 01000000 4B 05000000"},
        {"MATIERECURSUS", "07000000 1F000000 01 2A000000 33000000 01"},
        {"APPORTCURSUS", "07000000 3D000000 47000000 5A000000"},
        {"CTN", "07000000 65000000 01000000 4E 01000000 44 03000000 02000000 05000000"},
        {"RELATIONPROGRAMMERESSOURCE", "07000000 65000000 1F000000 16000000 09000000"},
        {"FICHIEREXTERNE", "07000000 01000000 07000000 615C622E706466 0500000001000000 02000000 6162"},
        {"DOJ", "07000000 15000000 83000000 04000000 433A5C78"},
    };
    // Finds the rank by comparing texts, not pointers, which is why the name is wrapped in a
    // QByteArray. MATIERE, at rank 50, gets 101 as first byte. A name absent from the list adds no
    // seed, whereas RangFuzzNetXiKS would fall back to CIVILITE's byte. The head is also wrapped
    // so that + joins texts instead of adding pointers.
    for (const auto& [nom, octets] : lignes)
      for (std::size_t i = 0; i < tables.size(); ++i)
        if (QByteArray(tables[i]) == nom)
          Graines.append(QByteArray(1, char(2 * i + 1)) + QByteArray(1, '\x04') +
                         QByteArray::fromHex(QByteArray("07000000 01000000 41725469 ") + octets));
  }
  // Courses: one in the current layout, one below 12.0.0, one below 10.0.0.
  {
    // Gives the head and one row without the two choosing bytes, which each call below adds. The
    // head states ident 7 and one row, so the three records must keep that ident.
    const auto bloc = [](const auto& AEnregistrement) {
      // Held in a named variable because the QByteArray copies from its memory in the next
      // statement.
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(AEnregistrement);
      return QByteArray::fromHex("070000000100000041725469") +
             QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    };
    TypeNetCours courant;
    courant.Ident = 7;
    courant.Etat = TypeEtatCours::Pose;
    courant.Duree = 2;
    courant.IdentMatiere = 3;
    courant.Memo = QStringLiteral("M\u00e9mo");
    TypeNetCoursAvant12_0_0 avant12;
    avant12.Ident = 7;
    // The older course points to its memo by ident, while the current struct above carries the
    // text itself. The block has no memo row, so 4 refers to nothing inside it.
    avant12.IdentMemo = 4;
    TypeNetCoursAvant10_0_0 avant10;
    avant10.Ident = 7;
    avant10.Etat = 9;
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("COURS")) + QByteArray(1, '\x04') + bloc(courant));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("COURS")) + QByteArray(1, '\x03') + bloc(avant12));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("COURS")) + QByteArray(1, '\x05') + bloc(avant10));
  }
  // Web-publication settings: a category and a value of each kind with a text form.
  {
    essai::TStandStockage publication({12, 0, 1, 0});
    TXiPublicationSurInternet* table = publication.Base->XiPublicationSurInternet();
    // Emptied so that the block holds just the six rows added below, with idents 1 to 6.
    table->Vider();
    // The category must stay first: it gets ident 1 and the other rows name it as their parent.
    // Some texts are in an unusual form, such as leading zeros or a set whose numbers are out of
    // order. That suits the target's check, which writes a value out and reads it again, then
    // compares those two texts and not the stored one.
    const std::pair<TypeHttpVariable, const char*> valeurs[] = {
        {TypeHttpVariable::TypeHttpCategorie, ""},          {TypeHttpVariable::TypeHttpCardinal, "007"},
        {TypeHttpVariable::TypeHttpBoolean, "true"},        {TypeHttpVariable::TypeHttpColor, "#98d9a5"},
        {TypeHttpVariable::TypeHttpEnsembleCardinal, "[4,2..3]"},
        {TypeHttpVariable::TypeHttpDomaine, "1000000000000000000000000000000000000000000000000001"}};
    uint32_t ident = 0;
    for (const auto& v : valeurs)
      essai::AjouterBrutEssai(table, ++ident, [&](TypePublicationSurInternet& r) {
        // The increment is done before the call starts, and the lambda reads ident by reference,
        // so it sees the new row's number: 1 gives parent 0, and 2 to 6 give parent 1.
        r.IdentPere = ident == 1 ? 0 : 1;
        r.Nom = QStringLiteral("V%1").arg(ident);
        r.TypeVariable = v.first;
        r.Valeur = QString::fromLatin1(v.second);
      });
    for (std::size_t i = 0; i < tables.size(); ++i)
      if (QByteArray(tables[i]) == "PUBLICATIONSURINTERNET")
        Graines.append(QByteArray(1, char(2 * i + 1)) + QByteArray(1, '\x04') +
                       essai::EcrireBlocFuzzNetXiKS(publication.Descripteur("PUBLICATIONSURINTERNET")));
  }
  // Each list in the current layout (one row), and the older layouts.
  for (std::size_t i = 1; i < tables.size(); ++i) {
    // The loop starts at 1 because rank 0, CIVILITE, has its seeds above. Rank 1,
    // ACTIVITEENTREPRISE, gives byte 3.
    const char premier = char(2 * i + 1);
    // After the head come ident 7, the length 3 and the bytes 416263, then 01 and zeros as filler
    // for longer records. Tables with other layouts read these same bytes as their own fields;
    // when reading throws, the target drops the block and ends the run quietly.
    Graines.append(QByteArray(1, premier) + QByteArray(1, '\x04') +
                   QByteArray::fromHex("070000000100000041725469070000000300000041626301"
                                       "0000000000000000000000000000000000000000"));
    // At 10.5.0 the text takes another form: a two-byte length, 0300, followed by two-byte
    // characters 4100 6200 6300, where the current layout has a four-byte length and single bytes.
    Graines.append(QByteArray(1, premier) + QByteArray(1, '\x02') +
                   QByteArray::fromHex("07000000010000004172546907000000030041006200630000000000"));
  }
  // Calendars, sites, statuses and profiles: an older calendar with two
  // periods (its post-read action), a site and a status below 11.0.0, a
  // profile of 12.0.0, a protection held by a user.
  {
    // Unlike the heads above, this one already includes the row's ident, so the hex added to it
    // starts at the field after the ident.
    const QByteArray tete = QByteArray::fromHex("070000000100000041725469" "07000000");
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("CALENDRIER")) + QByteArray(1, '\x02') + tete +
                   QByteArray::fromHex("010000004B" "0200000000000000" "0400000000000000" "0000000000000000"
                                       "0000000000000000" "0000000000000000" "020000005331" "00000000" "00000000"
                                       "00000000" "00000000" "01" "00000000"));
    // 01005300 is a two-byte length of 1 and one two-byte character. The 58 zeros then hold the
    // place up to the closing bytes; another count would shift FF00000001 onto other fields. The
    // next seed, STATUTPROFESSEUR, is built the same way.
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("SITE")) + QByteArray(1, '\x02') + tete + QByteArray::fromHex("01005300") +
                   QByteArray(58, '\0') + QByteArray::fromHex("FF00000001"));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("STATUTPROFESSEUR")) + QByteArray(1, '\x02') + tete +
                   QByteArray::fromHex("01005300") + QByteArray(58, '\0') +
                   QByteArray::fromHex("EE020000640000000000000032000000" "01" "AC0D00000000000000000000"
                                       "0000000000000000"));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("AUTORISATIONPROFESSEUR")) + QByteArray(1, '\x06') + tete +
                   QByteArray::fromHex("000100000041") + QByteArray(112, '\0'));
    Graines.append(QByteArray(1, essai::RangFuzzNetXiKS("PROTECTIONRESSOURCE")) + QByteArray(1, '\x04') + tete +
                   QByteArray::fromHex("0515000000010C000000"));
  }
  // Grading: rows of ident 7 in the current layout (second byte 4: 12.0.1.0)
  // and in older ones (3: 11.5.0, 8: 11.0.3, 9: 12.0.0), their references
  // left unknown (read as 0, with the errors of their rules).
  {
    // The version goes with each row because a table can appear in several layouts, as
    // SERVICENOTATION does with 4 and 3. String lengths count UTF-8 bytes, not characters: in
    // DECISION, 0F000000 announces 15 bytes for 13 characters, since C3A9 is one accented letter
    // and occurs twice.
    const std::tuple<const char*, char, const char*> lignes[] = {
        {"GENRENOTATION", '\x04', "07000000 02000000 4343 01000000 43 0080FF00"},
        {"SERVICENOTATION", '\x04', "07000000 1F000000 01 00 01000100010001 000A 05000000 320C"},
        {"SERVICENOTATION", '\x03', "07000000 1F000000 01 01 00010001000100 0008"},
        {"MODULENOTATION", '\x04', "07000000 03000000 554531 16000000 0002 03000000 06000000 000A"},
        {"RELATIONRESSOURCESERVICENOTATION", '\x03', "07000000 29000000 16000000 01"},
        {"CALENDRIERNOTATION", '\x04', "07000000 05000000 01000000 4B"},
        {"PERIODENOTATION", '\x08', "07000000 0A000000 53656D6573747265203300000000 0000000000000000 "
                                    "0000000000000000 09000000 00000000"},
        {"RELATIONPERIODENOTATIONSERVICENOTATION", '\x03', "07000000 29000000 14000000 01 01 00 01 3201 0001 0002 05 03"},
        {"RELATIONRESSOURCEPERIODENOTATION", '\x04',
         "07000000 16000000 14000000 0000000000F9E540 0000000040F9E540 01 00 0000000020F9E540 0000000000000000 0001 02"},
        {"DEVOIR", '\x09', "07000000 29000000 0000000000F9E540 0001 00 00 00 00000000 0014 00 0000000000000000"},
        {"NOTEDELEVE", '\x04', "07000000 FEFF 47000000 51000000"},
        {"APPRECIATION", '\x03', "07000000 47000000 04000000 4269656E 01 19000000"},
        {"DECISION", '\x04', "07000000 0F000000 416E6EC3A9652076616C6964C3A965"},
        {"RELATIONELEVERESSOURCEPERIODENOTATION", '\x04',
         "07000000 47000000 16000000 14000000 5B000000 03000000 4F6273 000C"},
    };
    // The second byte carries the version alone, as the tables named here have ranks 77 to 95. The
    // last of them gives 2 * 95 + 1 = 191, which still fits in one byte. A table at rank 128 or
    // above needs the split used for the report templates below.
    for (const auto& [nom, version, octets] : lignes)
      for (std::size_t i = 0; i < tables.size(); ++i)
        if (QByteArray(tables[i]) == nom)
          Graines.append(QByteArray(1, char(2 * i + 1)) + QByteArray(1, version) +
                         QByteArray::fromHex(QByteArray("07000000 01000000 41725469 ") + octets));
  }
  // Report templates, grading history, letters, mails and SMS: rows of ident
  // 7 in the current layout (4: 12.0.1.0) and the older ones (10: 11.0.1,
  // 3: 11.5.0, 5: 9.0.0), their references left unknown.
  {
    // Rows of one table differ by what its layout holds: the 9.0.0 row of LETTRETYPE is the
    // current one without its last four bytes, and that of LETTREENVOYEE stops five bytes earlier.
    // Changing the version byte of a row therefore means changing its hex too.
    const std::tuple<const char*, char, const char*> lignes[] = {
        {"MAQUETTEBULLETIN", '\x04',
         "07000000 01000000 42 01 01000000 54 01000000 00000000 05000000 14 0D 00 00000000 01000000 41 68180000 "
         "00000000 00000000 FF FF 02 03 00 00000000 00000000"},
        {"MAQUETTEBULLETIN", '\x03',
         "07000000 01000000 42 00 00000000 00000000 00000000 05000000 01 05 00 00000000 01000000 41 0200 FF 7F 02 00 "
         "00000000 00000000"},
        {"MAQUETTEBULLETIN", '\x0A',
         "07000000 01000000 42 00 00000000 00000000 00000000 05000000 01 05 00 00000000 0200 FF 7F 02 00 00000000 "
         "00000000"},
        {"MAQUETTERELEVE", '\x04',
         "07000000 01000000 52 01 00000000 00000000 00000000 05000000 41 05 00 00000000 30 FF FF 02 01 01000000 53 "
         "06000000"},
        {"SERVICENOTATIONHISTORIQUE", '\x04', "07000000 01000000 4D 01 0001 0008 05000000 000A"},
        {"PERIODENOTATIONHISTORIQUE", '\x04', "07000000 E7070000 02000000 5331 3D000000 0000000000F9E540"},
        {"MODULENOTATIONHISTORIQUE", '\x04', "07000000 E7070000 01000000 55 03 17000000 0001 02000000 06000000 000A"},
        {"RELATIONHISTORIQUERESSOURCEPERIODENOTATION", '\x04', "07000000 02 16000000 33000000 3D000000 0001 02"},
        {"MOYENNEHISTORIQUE", '\x04', "07000000 E7070000 000C 29000000 33000000 1F000000"},
        {"LETTRETYPE", '\x04',
         "07000000 03000000 01000000 4C 02000000 0B000000 0A000000 09000000 0000000000F9E540 02000000 01000000 01 10 "
         "01000000 01 05000000"},
        {"LETTRETYPE", '\x05',
         "07000000 03000000 01000000 4C 02000000 0B000000 0A000000 09000000 0000000000F9E540 02000000 01000000 01 10 "
         "01000000 01"},
        {"LETTREENVOYEE", '\x04',
         "07000000 03000000 01000000 44 37000000 01000000 01000000 43 00000000 21000000 02000000 0000000000F9E540 "
         "09000000 01000000 4C 0B000000 04 05000000 03"},
        {"LETTREENVOYEE", '\x05',
         "07000000 00000000 01000000 44 37000000 01000000 01000000 43 00000000 21000000 02000000 0000000000F9E540 "
         "09000000 01000000 4C 0B000000 04"},
        {"MAILTYPE", '\x03', "07000000 00000000 02000000 01000000 4D 01000000 4F 08000000 4D617469C3A87265 10 00000000"},
        {"SMSTYPE", '\x04', "07000000 00000000 01000000 01000000 01000000 53 01000000 54 01 10 01000000"},
        {"SMSENVOYE", '\x04',
         "07000000 02000000 5631 0000000000F9E540 01000000 00000000 00000000 21000000 02000000 00000000 02000000 3036 "
         "2C000000 00000000 0C000000 00000000 00000000 00000000 000000000000F83F 04 00"},
    };
    // These tables lie on both sides of rank 128, so the rank is split over two bytes.
    // PERIODENOTATIONHISTORIQUE, rank 127, gives 255 and 04. MODULENOTATIONHISTORIQUE, rank 128,
    // gives 01 and 84 in hex: the target reads 0 from the first byte and adds 128 for the high
    // bit. The version position must stay below 128 to leave that bit free.
    for (const auto& [nom, version, octets] : lignes)
      for (std::size_t i = 0; i < tables.size(); ++i)
        if (QByteArray(tables[i]) == nom)
          Graines.append(QByteArray(1, char(2 * (i % 128) + 1)) + QByteArray(1, char(version | (i >= 128 ? 0x80 : 0))) +
                         QByteArray::fromHex(QByteArray("07000000 01000000 41725469 ") + octets));
  }
  // Companies, masters, internships and their tables, accounts, import
  // reports and sources: a row of ident 7 in each layout (the second byte's
  // low bits: 4 12.0.1.0, 2 10.5.0, 8 11.0.3; its high bit for the tables
  // past the 128th), references unknown.
  {
    // Same split of the rank, returned as the two choosing bytes. ENTREPRISE has rank 139: 139 %
    // 128 is 11, so the first byte is 23, and version 4 becomes 84 in hex.
    const auto premiers = [](const char* ANom, char AVersion) {
      for (std::size_t i = 0; i < tables.size(); ++i)
        if (QByteArray(tables[i]) == ANom)
          return QByteArray(1, char(2 * (i % 128) + 1)) + QByteArray(1, char(AVersion | (i >= 128 ? 0x80 : 0)));
      // An unknown name yields CIVILITE at 10.0.1, so a seed is still added, where the loops above
      // would add none.
      return QByteArray(2, '\x01');
    };
    // STAGE shows how the layouts differ: at 10.5.0 the row ends with its one-byte string, while
    // the current row goes on with two four-byte values, an eight-byte one and a last single byte.
    const std::tuple<const char*, char, const char*> lignes[] = {
        {"ENTREPRISE", '\x04', "07000000 01000000 41 00000000 00000000 00000000 00000000 00000000 04000000 05000000"
                               "06000000 00000000 00000000 00000000 00000000 07000000 00000000 03000000 00000000"
                               "00000000 08000000 00000000 00000000 00000000 00000000 00000000 0C000000"},
        {"ENTREPRISE", '\x02', "07000000 01000000 41 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
                               "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
                               "00000000 00000000 00000000 00000000 00000000 00000000 00000000"},
        {"MAITREDESTAGE", '\x04', "07000000 03000000 01000000 4D 00000000 00000000 00000000 00000000 00000000"
                                  "00000000 09000000 08000000 0C000000"},
        {"MAITREDESTAGE", '\x08', "07000000 00000000 01000000 4D 00000000 00000000 00000000 00000000 00000000"
                                  "00000000 09000000 00000000"},
        {"STAGE", '\x04', "07000000 05000000 09000000 0B000000 01000000 53 1E000000 1F000000 00000000008A9340 04"},
        {"STAGE", '\x02', "07000000 05000000 09000000 0B000000 01000000 53"},
        {"DATESDESTAGE", '\x04', "07000000 14000000 00000000801DE640 00000000C024E640"},
        {"DOS", '\x04', "07000000 14000000 28000000 01000000 43"},
        {"AVANTAGEENNATURE", '\x04', "07000000 09000000 5472616E73706F7274"},
        {"RELATIONSTAGEAVANTAGEENNATURE", '\x04', "07000000 14000000 17000000"},
        {"SOLAMIR", '\x04', "07000000 01000000 61 02000000 0102 00000000 01000000 47 06 00000000"},
        {"RAPPORTDIMPORT", '\x04', "07000000 01000000 52 00000000801DE640 07000000 28000000 1E"},
        {"SOURCEIMPORTAUTO", '\x04',
         "07000000 01000000 45 01 00000000801DE640 00000000 01000000 65 0000000000000000 10"},
    };
    for (const auto& [nom, version, octets] : lignes)
      Graines.append(premiers(nom, version) + QByteArray::fromHex(QByteArray("07000000 01000000 41725469 ") + octets));
  }
  // Both calls receive the same Graines, so their seeds join this target's set instead of forming
  // one of their own.
  essai::GrainesFuzzNetXiKSPersonnes(Graines);
  essai::GrainesFuzzNetXiKSDemandes(Graines);
}
