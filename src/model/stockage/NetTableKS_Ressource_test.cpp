// The stored resources, their curricula and past years, and the stored
// partitions: the bytes of each layout (written by hand from the field
// tables), the references and their rules, the older layouts and what
// reading them creates (logins, room managers), the closing step of a grid
// conversion, the SQL declarations.
#include "model/stockage/NetTableKS_Ressource.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/NetTableKS_Partition.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace ressource_stockee_test {

using essai::TStandStockage;

// --- the bench -----------------------------------------------------------------------

using TServiceAuthentifiantEssaiNTRT = essai::TServiceAuthentifiantEssai;

// A row of ident AIdent added as it is (no reference checked), AModifier applied.
using essai::AjouterBrutEssai;

// A base at a data version with the rows resources refer to, under these
// Idents: civility 3, status 4 (ratio 0) and 20 (ratio 0.5, the reference
// status), place 5, calendar 8 and site 9 (both the defaults), profile 10
// (the predefined one), transcript template 12 and report-card template
// 13 (the defaults), hourly cost 14, external file 15.
struct TStandRessources : TStandStockage {
  test::TChiffreurValeursEssai Chiffreur;
  Ptr<TServiceAuthentifiantEssaiNTRT> Authentifiants;
  uint32_t Civilite, Statut, StatutReference, Lieu, Calendrier, Site, Profil, Releve, Bulletin, Cout, Photo;

  explicit TStandRessources(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    Authentifiants = Nouveau<TServiceAuthentifiantEssaiNTRT>(b.XiAuthentifiant());
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceAuthentifiant::IID);
    proxy->SetImplementation(static_cast<IServiceAuthentifiant*>(Authentifiants.get()));
    Proxies.AjouterProxy(proxy.get());
    b.XiStatutProfesseur()->Vider();
    b.XiCalendrier()->Vider();
    b.XiSite()->Vider();
    b.XiAutorisationProfesseur()->Vider();
    b.XiMaquetteReleve()->Vider();
    b.XiMaquetteBulletin()->Vider();
    Civilite = AjouterBrutEssai(b.XiCivilite(), 3, [](TypeCivilite& r) { r.Nom = QStringLiteral("M."); });
    Statut = AjouterBrutEssai(b.XiStatutProfesseur(), 4, [](TypeStatutProfesseur& r) {
      r.Nom = QStringLiteral("S0");
      r.Quotite = 1000;
      r.T1 = 1000;
    });
    StatutReference = AjouterBrutEssai(b.XiStatutProfesseur(), 20, [](TypeStatutProfesseur& r) {
      r.Nom = QStringLiteral("S5");
      r.Quotite = 1500;
      r.T1 = 1000;
    });
    Lieu = AjouterBrutEssai(b.XiLieu(), 5);
    Calendrier = AjouterBrutEssai(b.XiCalendrier(), 8, [](TypeCalendrier& r) { r.EstParDefaut = true; });
    Site = AjouterBrutEssai(b.XiSite(), 9, [](TypeSite& r) { r.EstParDefaut = true; });
    Profil = AjouterBrutEssai(b.XiAutorisationProfesseur(), 10, [](TypeAutorisationProfesseur& r) {
      r.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
    });
    Releve = AjouterBrutEssai(b.XiMaquetteReleve(), 12, [](auto& r) { r.EstParDefaut = true; });
    Bulletin = AjouterBrutEssai(b.XiMaquetteBulletin(), 13, [](auto& r) { r.EstParDefaut = true; });
    Cout = AjouterBrutEssai(b.XiCoutHoraire(), 14);
    Photo = AjouterBrutEssai(b.XiFichierExterne(), 15);
  }
  TBaseXiKS& B() const { return *Base.Base; }
  TXiRessource* Ressources() const { return Base->XiRessource(); }
  // The one row of the resources read, by its Ident.
  TypeRessource Ressource(uint32_t AIdent) const {
    for (uint32_t n : Ressources()->Numeros())
      if (Ressources()->Lire(n).Ident == AIdent) return Ressources()->Lire(n);
    ADD_FAILURE() << "no resource " << AIdent;
    return {};
  }
  uint32_t NumeroRessource(uint32_t AIdent) const {
    for (uint32_t n : Ressources()->Numeros())
      if (Ressources()->Lire(n).Ident == AIdent) return n;
    return 0;
  }
};

// Reads the named table's block (hexadecimal); the messages of the read's errors.
QStringList LireBlocNTRT(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, AHexa);
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// Hexadecimal text without its blanks, upper case.
QString HexaNTRT(const QString& AHexa) { return QString(AHexa).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper(); }
// N zero bytes.
QString ZNTRT(int N) { return QString(2 * N, u'0'); }

// The head of a block of one row of ident 7, then its marker.
const QString cUneLigne7NTRT = QStringLiteral("07000000 01000000 41725469");

// A block of the rows given in their stored form by the stored-record codec
// (the synthetic files of older versions).
template <class T>
QString BlocNTRT(const std::vector<T>& ALignes) {
  uint32_t dernier = 0;
  for (const T& l : ALignes) dernier = std::max(dernier, l.Ident);
  auto entier = [](uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4).toHex(); };
  QString hexa = entier(dernier) + entier(uint32_t(ALignes.size()));
  for (const T& l : ALignes) {
    const std::vector<uint8_t> o = OctetsEnregistrementStocke(l);
    hexa += QStringLiteral("41725469") + QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size())).toHex();
  }
  return hexa;
}

QString ErreursNTRT(const QStringList& AErreurs) { return AErreurs.join('\n'); }

// --- current layouts: the bytes ---------------------------------------------------------

struct CasGoldenNTRT {
  const char* Nom;
  std::function<void(TStandRessources&, TypeRessource&)> Remplir;
  TypeGenreRessource Genre;
  QString Octets;
};

// Each genre carries its own fields: a row made in the table writes to
// these bytes (the fields of other genres 0 or empty), and the bytes read
// back into a fresh base give a row that writes them again, with no error.
TEST(NetTableKS_Ressource, EnregistrementCourantParGenre) {
  const CasGoldenNTRT cas[] = {
      {"professeur",
       [](TStandRessources& s, TypeRessource& r) {
         r.Identifiant = QStringLiteral("I");
         r.Nom = QStringLiteral("Nom");
         r.Code = QStringLiteral("C");
         r.EffectifSaisi = 12;
         r.EstPublie = true;
         r.MaxHeuresJour = 6;
         r.MaxHeuresHebdo = 30;
         r.DomaineModifie = TypeDomaine::DepuisValeur(0x6);
         r.QuotiteService = 1080;
         r.QuotiteT1 = 60;
         r.QuotiteT1MaxHebdo = r.QuotiteT1MaxCycle = r.QuotiteT2 = r.QuotiteT3 = r.QuotiteMensuelle = 0;
         r.NombreMoisDeTravail = 10;
         r.ModeCalculHS = TypeModeCalculHS::CalculReel;
         r.NumeroCivilite = s.Civilite;
         r.NumeroStatut = s.Statut;
         r.Prenom = QStringLiteral("P");
         r.Email = QStringLiteral("e");
         r.Adresse.Adresse1 = QStringLiteral("A");
         r.Adresse.Ville = s.Lieu;
         r.Telephone.Fixe = QStringLiteral("1");
         r.Telephone.Portable.Indicatif = QStringLiteral("33");
         r.Telephone.Portable.Numero = QStringLiteral("6");
         r.Telephone.Bureau = QStringLiteral("2");
         r.InfoNaissance.Date = 1.0;
         r.InfoNaissance.NumeroLieu = s.Lieu;
         r.JoursParAnMaximum = 200;
         r.JoursParSemaineMaximum = 5;
         r.DemiJoursParSemaineMaximum = 10;
         r.AvecReceptionSMS = true;
         r.AvecReceptionEMAIL = false;
         r.CoutHoraire = s.Cout;
         r.PeriodeZOLDeporte = TypePeriodeZOLDeporte::pesd_Semaine;
         r.Memo = QStringLiteral("M");
         r.CodeFiscal = QStringLiteral("F");
         r.NumeroPhoto = s.Photo;
         r.NumeroAutorisation = s.Profil;
         // Not a teacher's: not written.
         r.Couleur = 0x123456;
         r.NumeroCalendrier = s.Calendrier;
         r.ECTSNoteSeuilRattrapage = 2560;
       },
       TypeGenreRessource::Professeur,
       QStringLiteral("07000000"                   // Ident
                      "01000000 49"                // Identifiant "I"
                      "03000000 4E6F6D"            // Nom "Nom"
                      "00000000"                   // LibelleLong
                      "01000000 43"                // Code "C"
                      "0C000000 01"                // EffectifSaisi 12, EstPublie
                      "06000000 1E000000"          // MaxHeuresJour 6, MaxHeuresHebdo 30
                      "0600000000000000"           // DomaineModifie: weeks 1 and 2
                      "00000000 00000000"          // owner, Genre Professeur
                      "38040000 3C000000") +       // QuotiteService 1080, QuotiteT1 60
           ZNTRT(16) +                             // T1MaxHebdo, T1MaxCycle, T2, T3
           QStringLiteral("0A000000 00000000"      // NombreMoisDeTravail 10, QuotiteMensuelle
                          "01000000"               // ModeCalculHS CalculReel
                          "03000000 04000000"      // civility 3, status 4
                          "01000000 50"            // Prenom "P"
                          "01000000 65"            // Email "e"
                          "00000000"               // NomJF
                          "01000000 41") +         // Adresse1 "A"
           ZNTRT(16) +                             // Adresse2 to 4, CodePostal
           QStringLiteral("05000000 00000000 00000000"  // place 5, country, province
                          "01000000 31"            // Fixe "1"
                          "02000000 3333"          // Indicatif "33"
                          "01000000 36"            // Numero "6"
                          "01000000 32"            // Bureau "2"
                          "000000000000F03F 05000000"  // birth: 1.0, place 5
                          "00000000 00"            // calendar, LiensSelonEleves
                          "00000000 00000000 00000000"  // NombreSalles, Protection, site
                          "C8000000 05000000 0A000000"  // 200, 5, 10 days
                          "01 00 00"               // SMS, EMAIL, AccessibleALaReservation
                          "00000000 0E000000"      // Couleur, hourly cost 14
                          "01000000"               // pesd_Semaine
                          "01000000 4D"            // Memo "M"
                          "01000000 46"            // CodeFiscal "F"
                          "00000000 00000000"      // templates
                          "0F000000 0A000000"      // photo 15, profile 10
                          "00 00 0000")},          // ECTS
      {"salle",
       [](TStandRessources&, TypeRessource& r) {
         r.Nom = QStringLiteral("S1");
         r.Prenom = QStringLiteral("x");  // a room's is written empty
         r.Email = QStringLiteral("s@x");
         r.Telephone.Fixe = QStringLiteral("9");
         r.Telephone.Portable.Numero = QStringLiteral("7");  // not a room's
         r.NombreSalles = 2;
         r.Protection = TypeProtectionAcces::AccesProtege;
         r.NumeroSite = 0;  // written as the default site
         r.AccessibleALAReservation = true;
         r.QuotiteService = 99;  // not a room's
       },
       TypeGenreRessource::Salle,
       QStringLiteral("07000000 00000000"          // Ident, Identifiant
                      "02000000 5331"              // Nom "S1"
                      "00000000 00000000 00000000 00"  // LibelleLong, Code, EffectifSaisi, EstPublie
                      "00000000 00000000") +       // maxima
           ZNTRT(8) + QStringLiteral("00000000 05000000") +  // weeks, owner, Genre Salle
           ZNTRT(32 + 4 + 8) +                     // quotas, ModeCalculHS, civility, status
           QStringLiteral("00000000"               // Prenom
                          "03000000 734078"        // Email "s@x"
                          "00000000") +            // NomJF
           ZNTRT(20 + 12) +                        // address
           QStringLiteral("01000000 39") + ZNTRT(12) +  // Fixe "9", the teacher's numbers
           ZNTRT(12) +                             // birth
           QStringLiteral("00000000 00"            // calendar, LiensSelonEleves
                          "02000000 01000000 09000000") +  // 2 rooms, AccesProtege, site 9
           ZNTRT(12) + QStringLiteral("00 00 01") +  // days, SMS, EMAIL, AccessibleALaReservation
           ZNTRT(12) +                             // Couleur, hourly cost, pesd_Jour
           ZNTRT(8) + ZNTRT(16) + QStringLiteral("00 00 0000")},
      {"classe",
       [](TStandRessources& s, TypeRessource& r) {
         r.Nom = QStringLiteral("6A");
         r.EffectifSaisi = 25;
         r.EstPublie = true;
         r.NumeroCalendrier = s.Calendrier;
         r.LiensSelonEleves = true;
         r.Couleur = 0x0000FF;
         r.NumeroMaquetteReleve = s.Releve;
         r.NumeroMaquetteBulletin = s.Bulletin;
         r.ECTSAttributionParModule = true;
         r.ECTSAvecRattrapage = false;
         r.ECTSNoteSeuilRattrapage = 0x0A00;
         r.Prenom = QStringLiteral("p");  // not written
       },
       TypeGenreRessource::Classe,
       QStringLiteral("07000000 00000000 02000000 3641 00000000 00000000"  // Ident, Identifiant, "6A", LibelleLong, Code
                      "19000000 01") +             // 25, EstPublie
           ZNTRT(8 + 8 + 4) + QStringLiteral("02000000") +  // maxima, weeks, owner, Genre Classe
           ZNTRT(32 + 4 + 8) +                     // quotas, mode, civility, status
           ZNTRT(12) + ZNTRT(32) + ZNTRT(16) + ZNTRT(12) +  // Prenom, Email, NomJF, address, telephones, birth
           QStringLiteral("08000000 01") +         // calendar 8, LiensSelonEleves
           ZNTRT(12) + ZNTRT(12) + ZNTRT(3) +      // room fields, days, SMS...
           QStringLiteral("FF000000") + ZNTRT(8) + ZNTRT(8) +  // Couleur, cost, ZOL, Memo, CodeFiscal
           QStringLiteral("0C000000 0D000000") +   // templates 12 and 13
           ZNTRT(8) + QStringLiteral("01 00 000A")},  // photo, profile, ECTS by module, 10.00
      {"groupe",
       [](TStandRessources& s, TypeRessource& r) {
         r.Nom = QStringLiteral("G");
         r.NumeroCalendrier = s.Calendrier;
         r.LiensSelonEleves = false;
         r.Couleur = 0x00FF00;
         r.NumeroMaquetteReleve = s.Releve;  // a class's only
         r.ECTSAttributionParModule = false;
         r.ECTSAvecRattrapage = true;
         r.ECTSNoteSeuilRattrapage = 0x0C32;
       },
       TypeGenreRessource::Groupe,
       QStringLiteral("07000000 00000000 01000000 47 00000000 00000000") + ZNTRT(5) + ZNTRT(20) +
           QStringLiteral("01000000") + ZNTRT(44) + ZNTRT(72) +
           QStringLiteral("08000000 00") +         // calendar 8
           ZNTRT(27) + QStringLiteral("00FF0000") + ZNTRT(16) + ZNTRT(16) + QStringLiteral("00 01 320C")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandRessources stand({12, 0, 2, 0});
    stand.Ressources()->SetDernierIdent(6);
    TypeRessource r;
    stand.Ressources()->InitialiserArticle(r, c.Genre);
    // What every genre writes, cleared of the genre's defaults first.
    r.Identifiant.clear();
    r.LibelleLong.clear();
    r.Code.clear();
    r.EffectifSaisi = r.MaxHeuresJour = r.MaxHeuresHebdo = 0;
    r.EstPublie = false;
    r.DomaineModifie = {};
    r.Proprietaire = 0;
    r.Email.clear();
    r.NomJF.clear();
    r.CoutHoraire = 0;
    r.PeriodeZOLDeporte = TypePeriodeZOLDeporte::pesd_Jour;
    r.Memo.clear();
    r.CodeFiscal.clear();
    c.Remplir(stand, r);
    // The row is made as it is, to write its fields whatever the table's checks.
    ASSERT_NE(stand.Ressources()->CreerArticle(r), 0u);
    const QString attendu = HexaNTRT(cUneLigne7NTRT + c.Octets);
    ASSERT_EQ(essai::EcrireBlocEssai(stand, "RESSOURCE"), attendu);
    TStandRessources relue({12, 0, 2, 0});
    EXPECT_EQ(ErreursNTRT(LireBlocNTRT(relue, "RESSOURCE", attendu)), "");
    EXPECT_EQ(essai::EcrireBlocEssai(relue, "RESSOURCE"), attendu);
    EXPECT_TRUE(relue.Authentifiants->Appels.empty());
  }
}

// The references of a teacher, a room and a group read from the current
// layout: status 0 kept, unknown status the reference one (none without
// statuses); site and calendar 0 or unknown the default one (0 without one);
// the calling code trimmed of blanks and one "+".
TEST(NetTableKS_Ressource, ReferencesALaLecture) {
  struct Cas {
    const char* Nom;
    uint32_t Genre;
    uint32_t IdentStatut, IdentSite, IdentCalendrier;
    bool SansDefauts;
    QString Indicatif;
    // expected, by Ident of the referenced row (0: none)
    uint32_t Statut, Site, Calendrier;
    QString IndicatifLu;
  };
  const Cas cas[] = {
      {"statut 0 gardé", 0, 0, 0, 0, false, QStringLiteral(" +33 "), 0, 0, 0, QStringLiteral("33")},
      {"statut connu", 0, 4, 0, 0, false, QStringLiteral("44"), 4, 0, 0, QStringLiteral("44")},
      {"statut inconnu: celui de référence", 0, 99, 0, 0, false, QStringLiteral("+ 1"), 20, 0, 0,
       QStringLiteral(" 1")},
      {"statut inconnu, aucun statut", 0, 99, 0, 0, true, QString(), 0, 0, 0, QString()},
      {"salle, site 0", 5, 0, 0, 0, false, QString(), 0, 9, 0, QString()},
      {"salle, site inconnu", 5, 0, 77, 0, false, QString(), 0, 9, 0, QString()},
      {"salle, aucun site par défaut", 5, 0, 0, 0, true, QString(), 0, 0, 0, QString()},
      {"groupe, calendrier 0", 1, 0, 0, 0, false, QString(), 0, 0, 8, QString()},
      {"TD, calendrier inconnu", 3, 0, 0, 66, false, QString(), 0, 0, 8, QString()},
      {"option, aucun calendrier par défaut", 4, 0, 0, 0, true, QString(), 0, 0, 0, QString()},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandRessources s({12, 0, 2, 0});
    if (c.SansDefauts) {
      s.B().XiStatutProfesseur()->Vider();
      s.B().XiSite()->Vider();
      s.B().XiCalendrier()->Vider();
    }
    TypeNetRessource e;
    e.Ident = 7;
    e.Nom = QStringLiteral("N");
    e.Genre = c.Genre;
    e.IdentStatut = c.IdentStatut;
    e.IdentSite = c.IdentSite;
    e.IdentCalendrier = c.IdentCalendrier;
    e.IdentAutorisation = 10;
    e.Telephone.Portable.Indicatif = c.Indicatif;
    EXPECT_EQ(ErreursNTRT(LireBlocNTRT(s, "RESSOURCE", BlocNTRT(std::vector{e}))), "");
    const TypeRessource r = s.Ressource(7);
    auto ident = [](auto* ATable, uint32_t ANumero) { return ANumero ? ATable->Lire(ANumero).Ident : 0u; };
    EXPECT_EQ(ident(s.B().XiStatutProfesseur(), r.NumeroStatut), c.Statut);
    EXPECT_EQ(ident(s.B().XiSite(), r.NumeroSite), c.Site);
    EXPECT_EQ(ident(s.B().XiCalendrier(), r.NumeroCalendrier), c.Calendrier);
    if (c.Genre == 0) {
      EXPECT_EQ(r.Telephone.Portable.Indicatif, c.IndicatifLu);
    }
  }
}

// A reported reference names its table; the row is kept, the reference 0;
// writing: a teacher without civility, an unknown calendar.
TEST(NetTableKS_Ressource, ErreursDeConversion) {
  TStandRessources s({12, 0, 2, 0});
  s.Ressources()->SetDernierIdent(6);
  TypeRessource prof;
  s.Ressources()->InitialiserArticle(prof, TypeGenreRessource::Professeur);
  prof.Nom = QStringLiteral("P");
  prof.NumeroCivilite = 0;
  prof.NumeroAutorisation = s.Profil;
  prof.InfoNaissance.NumeroLieu = s.Lieu;
  ASSERT_NE(s.Ressources()->CreerArticle(prof), 0u);
  TNetXi* d = s.Descripteur("RESSOURCE");
  Ptr<IResultat> erreur;
  d->ConvertirNumeroEnIdent(s.NumeroRessource(7), erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  EXPECT_TRUE(ErreursNTRT(messages).contains("Article inexistant TXiCivilite - Numero = 0")) << ErreursNTRT(messages).toStdString();

  // Reading: lenient references give 0 without error.
  TStandRessources lu({12, 0, 2, 0});
  TypeNetRessource e;
  e.Ident = 7;
  e.IdentCivilite = 55;
  e.IdentProprietaire = 56;
  e.CoutHoraire = 57;
  e.IdentPhoto = 58;
  e.InfoNaissance.IdentLieu = 59;
  EXPECT_EQ(ErreursNTRT(LireBlocNTRT(lu, "RESSOURCE", BlocNTRT(std::vector{e}))), "");
  const TypeRessource r = lu.Ressource(7);
  EXPECT_EQ(r.NumeroCivilite, 0u);
  EXPECT_EQ(r.Proprietaire, 0u);
  EXPECT_EQ(r.CoutHoraire, 0u);
  EXPECT_EQ(r.NumeroPhoto, 0u);
  EXPECT_EQ(r.InfoNaissance.NumeroLieu, 0u);
  EXPECT_EQ(r.NumeroAutorisation, lu.Profil);  // unknown profile: the predefined one
}

// --- older layouts --------------------------------------------------------------------

// A teacher of an 11.x file, written by hand: its e-mail read, no office
// telephone, no birth place, no photo, the predefined profile; the long label
// kept; quotas already in minutes.
TEST(NetTableKS_Ressource, ProfesseurAvant_12_0_0) {
  TStandRessources s({11, 5, 0});
  const QString bloc = cUneLigne7NTRT +
                       QStringLiteral("07000000 00000000"  // Ident, Identifiant
                                      "01000000 54"        // Nom "T"
                                      "01000000 4C"        // LibelleLong "L"
                                      "00000000 00000000 00 01"  // Code, EffectifSaisi, EstPublie, HorsEnseignement
                                      "00000000 00000000") +     // maxima
                       ZNTRT(8 + 4) + QStringLiteral("00000000"  // weeks, owner, Genre Professeur
                                                     "5A000000") +  // QuotiteService 90
                       ZNTRT(28 + 4) +                              // the other quotas, ModeCalculHS
                       QStringLiteral("03000000 00000000"           // civility 3, status 0
                                      "00000000 01000000 65 00000000") +  // Prenom, Email "e", NomJF
                       ZNTRT(32) +                                  // address
                       QStringLiteral("00000000 05000000 202B333320 00000000") +  // Fixe, " +33 ", Numero
                       ZNTRT(8) +                                   // birth date
                       ZNTRT(4 + 1 + 12) + ZNTRT(12) + ZNTRT(3) +   // calendar.., site, days, SMS..
                       ZNTRT(12) + ZNTRT(4) + ZNTRT(8);            // Couleur, cost, ZOL, Memo, templates
  EXPECT_EQ(ErreursNTRT(LireBlocNTRT(s, "RESSOURCE", bloc)), "");
  const TypeRessource r = s.Ressource(7);
  EXPECT_EQ(r.Nom, "T");
  EXPECT_EQ(r.LibelleLong, "L");
  EXPECT_EQ(r.Email, "e");
  EXPECT_EQ(r.QuotiteService, 90);
  EXPECT_EQ(r.NumeroCivilite, s.Civilite);
  EXPECT_EQ(r.NumeroStatut, 0u);
  EXPECT_EQ(r.Telephone.Portable.Indicatif, "33");
  EXPECT_EQ(r.Telephone.Bureau, "");
  EXPECT_EQ(r.InfoNaissance.NumeroLieu, 0u);
  EXPECT_EQ(r.NumeroPhoto, 0u);
  EXPECT_EQ(r.NumeroAutorisation, s.Profil);
  EXPECT_EQ(r.CodeFiscal, "");
  // No login lived in an 11.x resource.
  EXPECT_TRUE(s.Authentifiants->Appels.empty());
}

// The groups of an 11.x file: ECTS by module, no make-up, threshold 10.00;
// a room's e-mail is not read; the colour, cost, memo and templates are.
TEST(NetTableKS_Ressource, GroupesEtSallesAvant_12_0_0) {
  TStandRessources s({11, 0, 0});
  TypeNetRessourceAvant_12_0_0 groupe;
  groupe.Ident = 7;
  groupe.Genre = 1;
  groupe.Couleur = 0xABCDEF;
  groupe.Memo = QStringLiteral("m");
  groupe.CoutHoraire = 14;
  TypeNetRessourceAvant_12_0_0 classe = groupe;
  classe.Ident = 8;
  classe.Genre = 2;
  classe.IdentMaquetteBulletin = 13;
  TypeNetRessourceAvant_12_0_0 salle;
  salle.Ident = 9;
  salle.Genre = 5;
  salle.Email = QStringLiteral("s@x");
  salle.Telephone.Fixe = QStringLiteral("9");
  EXPECT_EQ(ErreursNTRT(LireBlocNTRT(s, "RESSOURCE", BlocNTRT(std::vector{groupe, classe, salle}))), "");
  for (uint32_t ident : {7u, 8u}) {
    const TypeRessource r = s.Ressource(ident);
    EXPECT_TRUE(bool(r.ECTSAttributionParModule));
    EXPECT_FALSE(bool(r.ECTSAvecRattrapage));
    EXPECT_EQ(r.ECTSNoteSeuilRattrapage, 2560);
    EXPECT_EQ(r.Couleur, 0xABCDEF);
    EXPECT_EQ(r.Memo, "m");
    EXPECT_EQ(r.CoutHoraire, s.Cout);
  }
  EXPECT_EQ(s.Ressource(8).NumeroMaquetteBulletin, s.Bulletin);
  EXPECT_EQ(s.Ressource(8).NumeroMaquetteReleve, 0u);
  EXPECT_EQ(s.Ressource(9).Email, "");
  EXPECT_EQ(s.Ressource(9).Telephone.Fixe, "9");
}

// A room of a 10.x file, written by hand: no e-mail, no telephone, the
// default site, the hourly cost; its login made from its name with a new
// random password, its stored login and password unused.
TEST(NetTableKS_Ressource, SalleAvant_11_0_0) {
  TStandRessources s({10, 5, 0});
  const QString bloc = cUneLigne7NTRT +
                       QStringLiteral("07000000 01000000 78"  // Ident, IdentifiantConnexion "x"
                                      "00000000 00000000"     // Identifiant, IdentifiantCAS
                                      "02000000 5331"         // Nom "S1"
                                      "00000000 32000000"     // Code, TauxOccupation 50
                                      "00000000 01 00"        // EffectifSaisi, EstPublie, HorsEnseignement
                                      "04000000 00000000") +  // MaxHeuresJour 4, MaxHeuresHebdo
                       ZNTRT(8 + 4) + QStringLiteral("05000000") +  // weeks, owner, Genre Salle
                       ZNTRT(32 + 4 + 8) +                          // quotas, mode, civility, status
                       QStringLiteral("01000000 79"                 // MotDePasse "y"
                                      "00000000 03000000 734078 00000000") +  // Prenom, Email "s@x", NomJF
                       ZNTRT(32) +                                  // address
                       QStringLiteral("01000000 39 00000000 00000000") +  // Fixe "9", the mobile
                       ZNTRT(8) +                                   // birth date
                       QStringLiteral("00000000 00 01000000 01000000 00000000") +  // calendar, links, 1 room, AccesProtege, site 0
                       ZNTRT(12) + QStringLiteral("00 00 01") +     // days, SMS, EMAIL, bookable
                       QStringLiteral("00000000 0E000000");        // Couleur, hourly cost 14
  EXPECT_EQ(ErreursNTRT(LireBlocNTRT(s, "RESSOURCE", bloc)), "");
  const TypeRessource r = s.Ressource(7);
  EXPECT_EQ(r.Nom, "S1");
  EXPECT_EQ(r.MaxHeuresJour, 4);
  EXPECT_EQ(r.Email, "");
  EXPECT_EQ(r.Telephone.Fixe, "");
  EXPECT_EQ(r.NombreSalles, 1);
  EXPECT_EQ(r.Protection, TypeProtectionAcces::AccesProtege);
  EXPECT_EQ(r.NumeroSite, s.Site);
  EXPECT_TRUE(bool(r.AccessibleALAReservation));
  EXPECT_EQ(r.CoutHoraire, s.Cout);
  EXPECT_EQ(r.PeriodeZOLDeporte, TypePeriodeZOLDeporte::pesd_Jour);
  ASSERT_EQ(s.Authentifiants->Appels.size(), 1u);
  const auto& appel = s.Authentifiants->Appels[0];
  EXPECT_EQ(appel.Individu, s.NumeroRessource(7));
  EXPECT_EQ(appel.Connexion, TypeGenreConnexion::GConnex_Salle);
  EXPECT_EQ(appel.Genre, TypeGenreAuthentifiant::GAut_Net);
  EXPECT_EQ(appel.Login, "S1");
  // A random password: 8 characters (no length set), none twice, from the
  // digits 2-9 and the letters without look-alikes; never the stored one.
  EXPECT_EQ(appel.MotDePasse.size(), 8);
  EXPECT_EQ(std::set<QChar>(appel.MotDePasse.begin(), appel.MotDePasse.end()).size(), 8u);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[2-9a-hjkmnp-zA-HJKMNP-Z]{8}$")).match(appel.MotDePasse).hasMatch())
      << appel.MotDePasse.toStdString();
  EXPECT_EQ(s.Authentifiants->Masques.size(), 1u);
}

// Teachers of a 10.x file: quotas from hundredths of an hour to minutes (the
// sign kept), logins from the stored login or else the name, made unique
// (the second "Du Pont" gets "DuPont2"), the stored password, a CAS login;
// a class gets the default templates.
TEST(NetTableKS_Ressource, ProfesseursEtClassesAvant_11_0_0) {
  TStandRessources s({10, 0, 0});
  TypeNetRessourceAvant_11_0_0 p1;
  p1.Ident = 7;
  p1.Nom = QStringLiteral("Du Pont");
  p1.MotDePasse = QStringLiteral("pw");
  p1.IdentifiantCAS = QStringLiteral("cas1");
  p1.QuotiteService = 150;
  p1.QuotiteT1 = -150;
  p1.QuotiteT2 = 199;
  p1.QuotiteMensuelle = 1;
  p1.NombreMoisDeTravail = 150;
  TypeNetRessourceAvant_11_0_0 p2;
  p2.Ident = 8;
  p2.Nom = QStringLiteral("Du Pont");
  p2.Prenom = QStringLiteral("B");
  TypeNetRessourceAvant_11_0_0 p3;
  p3.Ident = 9;
  p3.Nom = QStringLiteral("Z");
  p3.IdentifiantConnexion = QStringLiteral("jd");
  TypeNetRessourceAvant_11_0_0 classe;
  classe.Ident = 10;
  classe.Genre = 2;
  classe.Nom = QStringLiteral("6A");
  classe.IdentifiantConnexion = QStringLiteral("ignored");
  EXPECT_EQ(ErreursNTRT(LireBlocNTRT(s, "RESSOURCE", BlocNTRT(std::vector{p1, p2, p3, classe}))), "");
  const TypeRessource r = s.Ressource(7);
  EXPECT_EQ(r.QuotiteService, 90);
  EXPECT_EQ(r.QuotiteT1, -90);
  EXPECT_EQ(r.QuotiteT2, 119);
  EXPECT_EQ(r.QuotiteMensuelle, 1);
  EXPECT_EQ(r.NombreMoisDeTravail, 150);
  EXPECT_EQ(s.Ressource(10).NumeroMaquetteReleve, s.Releve);
  EXPECT_EQ(s.Ressource(10).NumeroMaquetteBulletin, s.Bulletin);
  QStringList appels;
  for (const auto& a : s.Authentifiants->Appels)
    appels << QStringLiteral("%1 %2 %3 %4:%5")
                  .arg(s.Ressources()->Lire(a.Individu).Ident)
                  .arg(int(a.Connexion))
                  .arg(int(a.Genre))
                  .arg(a.Login, a.MotDePasse);
  EXPECT_EQ(appels, (QStringList{"7 2 0 DuPont:pw", "7 2 1 cas1:", "8 2 0 DuPont2:", "9 2 0 jd:"}));
  EXPECT_EQ(s.Authentifiants->Masques.size(), 3u);
}

// Room managers of a room below 10.0.0, written by hand: each address of
// the text (a bare ";" as well as "; ") names a staff member by what comes
// before its "@"; an existing one is linked, a new one created with its
// login and a random password; the colour and the hourly cost were not stored.
TEST(NetTableKS_Ressource, ResponsablesDeSalleAvant_10_0_0) {
  TStandRessources s({9, 0, 0});
  TBaseXiKS& b = s.B();
  const uint32_t martin =
      AjouterBrutEssai(b.XiPersonnel(), 40, [](TypePersonnel& p) { p.Nom = QStringLiteral("martin"); });
  const QString bloc = cUneLigne7NTRT +
                       QStringLiteral("07000000 00000000 00000000 00000000"  // Ident, the three identifiers
                                      "01000000 53 00000000 00000000 00000000 00 00") +  // "S", Code..HorsEnseignement
                       ZNTRT(8 + 8 + 4) + QStringLiteral("05000000") +  // maxima, weeks, owner, Salle
                       ZNTRT(44) + ZNTRT(4 + 12) + ZNTRT(32) + ZNTRT(12) + ZNTRT(8) +  // .. to the birth date
                       ZNTRT(4 + 1) + QStringLiteral("01000000 00000000 00000000") +  // calendar, links, 1 room, protection, site
                       QStringLiteral("17000000 647570 6F6E74 407821 3B 6D61 7274696E 40792E6672 3B20") +  // EmailResponsable
                       ZNTRT(12) + QStringLiteral("00 00 01");
  // the text "dupont@x!;martin@y.fr; " (23 bytes)
  EXPECT_EQ(ErreursNTRT(LireBlocNTRT(s, "RESSOURCE", bloc)), "");
  const uint32_t salle = s.NumeroRessource(7);
  const TypeRessource r = s.Ressource(7);
  EXPECT_EQ(r.CoutHoraire, 0u);
  TXiPersonnel* personnels = b.XiPersonnel();
  uint32_t dupont = 0;
  for (uint32_t n : personnels->Numeros())
    if (personnels->Lire(n).Nom == "dupont") dupont = n;
  ASSERT_NE(dupont, 0u);
  EXPECT_EQ(personnels->NombreArticles(), 2);
  const TypePersonnel p = personnels->Lire(dupont);
  EXPECT_EQ(p.Email, "dupont@x!");
  EXPECT_EQ(p.Genre, TypeGenrePersonnel::GP_Appariteur);
  EXPECT_EQ(p.EspacePNet, TypeEspaceDuruvOvo::EPN_Appariteur);
  EXPECT_EQ(b.XiRelationLogisticienSalle()->NumerosLogisticiensDeSalle(salle),
            (TCardinalDynArray{std::min(dupont, martin), std::max(dupont, martin)}));
  // The manager's login, then the room's.
  ASSERT_EQ(s.Authentifiants->Appels.size(), 2u);
  EXPECT_EQ(s.Authentifiants->Appels[0].Individu, dupont);
  EXPECT_EQ(s.Authentifiants->Appels[0].Connexion, TypeGenreConnexion::GConnex_Personnel);
  EXPECT_EQ(s.Authentifiants->Appels[0].Login, "dupont");
  EXPECT_EQ(s.Authentifiants->Appels[0].MotDePasse.size(), 8);
  EXPECT_EQ(s.Authentifiants->Appels[1].Connexion, TypeGenreConnexion::GConnex_Salle);
}

// The managers' text: split at each ";", each part trimmed of blanks and
// control characters, empty parts skipped; and a refused login abandons
// that address only.
TEST(NetTableKS_Ressource, AdressesDesResponsables) {
  using A = TActionPLACreationLogisticienDepuisEmailResponsableSalle;
  EXPECT_EQ(A::Adresses(QStringLiteral("a@x; b@y")), (QStringList{"a@x", "b@y"}));
  EXPECT_EQ(A::Adresses(QStringLiteral("a@x;b@y")), (QStringList{"a@x", "b@y"}));
  EXPECT_EQ(A::Adresses(QStringLiteral(" ;\t c \x01;;")), (QStringList{"c"}));
  EXPECT_EQ(A::Adresses(QString()), QStringList{});

  TStandRessources s({9, 0, 0});
  s.Authentifiants->Refuser = true;
  TypeNetRessourceAvant_10_0_0 salle;
  salle.Ident = 7;
  salle.Genre = 5;
  salle.Nom = QStringLiteral("S");
  salle.EmailResponsable = QStringLiteral("a@x");
  const QStringList erreurs = LireBlocNTRT(s, "RESSOURCE", BlocNTRT(std::vector{salle}));
  // The room stays; its own refused login is reported; no manager linked.
  EXPECT_NE(s.NumeroRessource(7), 0u);
  EXPECT_TRUE(ErreursNTRT(erreurs).contains("refusé")) << ErreursNTRT(erreurs).toStdString();
  EXPECT_EQ(s.B().XiRelationLogisticienSalle()->NombreArticles(), 0);
}

// The closing step of a grid conversion from 2 places an hour (Monday to
// Saturday) to 4 (Monday to Friday): maxima doubled and capped at 40 places
// a day and 200 a week; a teacher's days a week at most 5, half-days 10.
TEST(NetTableKS_Ressource, MaximaDansLaNouvelleGrille) {
  struct Cas {
    uint32_t Genre;
    int32_t Jour, Hebdo, Jours, DemiJours;
    int32_t JourLu, HebdoLu, JoursLu, DemiJoursLu;
  };
  const Cas cas[] = {
      {0, 6, 30, 6, 12, 12, 60, 5, 10},
      {0, 25, 150, 4, 9, 40, 200, 4, 9},
      {2, 6, 30, 6, 12, 12, 60, 0, 0},  // days are not a class's
  };
  for (const Cas& c : cas) {
    TStandRessources s({12, 0, 2, 0});
    auto* temps = s.Base.Temps();
    temps->FPlacesParHeure = 2;
    temps->FHeuresParJour = 10;
    temps->FJoursOuvres.SetValeur(126);
    auto conversion = std::make_unique<TGestionConversionGrilleHoraire>(&s.NetBase->Gestionnaire(), s.Base.Base.get(),
                                                                        40, 10, uint8_t(62));
    conversion->AffecterDonneesLues();
    conversion->AffecterDonneesChoisies();
    temps->FPlacesParHeure = 4;
    temps->FJoursOuvres.SetValeur(62);
    InscrireConversionGrille(s.Base.Base.get(), conversion.get());
    TypeNetRessource e;
    e.Ident = 7;
    e.Genre = c.Genre;
    e.MaxHeuresJour = c.Jour;
    e.MaxHeuresHebdo = c.Hebdo;
    e.JoursParSemaineMaximum = c.Jours;
    e.DemiJoursParSemaineMaximum = c.DemiJours;
    LireBlocNTRT(s, "RESSOURCE", BlocNTRT(std::vector{e}));
    RetirerConversionGrille(s.Base.Base.get());
    const TypeRessource r = s.Ressource(7);
    EXPECT_EQ(r.MaxHeuresJour, c.JourLu);
    EXPECT_EQ(r.MaxHeuresHebdo, c.HebdoLu);
    if (c.Genre == 0) {
      EXPECT_EQ(r.JoursParSemaineMaximum, c.JoursLu);
      EXPECT_EQ(r.DemiJoursParSemaineMaximum, c.DemiJoursLu);
    }
  }
}

// The descriptor by data version, and what the instanciator attaches.
TEST(NetTableKS_Ressource, DescripteurSelonLaVersion) {
  struct Cas {
    TypeVersion Version;
    const char* Classe;
    bool Logisticien, Identifiants;
    QStringList Convertisseurs;
  };
  const QString entetes = QStringLiteral("CreationEnteteParDefaut");
  const QString maquettes = QStringLiteral("CreationMaquettesParDefautBulletinEtReleve");
  const QString profils = QStringLiteral("CreationAutorisationProfesseurParDefaut");
  const Cas cas[] = {
      {{9, 5, 0}, "TNetRessourceAvant_10_0_0", true, true, {entetes, maquettes, profils}},
      {{10, 0}, "TNetRessourceAvant_10_0_0", true, true, {entetes, maquettes, profils}},
      {{10, 0, 0}, "TNetRessourceAvant_11_0_0", false, true, {maquettes, profils}},
      {{11, 0, 0}, "TNetRessourceAvant_12_0_0", false, false, {profils}},
      {{12, 0, 0}, "TNetRessource", false, false, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Classe);
    TStandRessources s({12, 0, 2, 0});
    s.NetBase->SetVersions(c.Version, true);
    TNetXi* d = s.Descripteur("RESSOURCE");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ClassName(), c.Classe);
    EXPECT_EQ(d->LectureSeule(), QString::fromLatin1(c.Classe) != "TNetRessource");
    auto* actions = dynamic_cast<TActionsLectureRessource*>(d);
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->ActionLogisticien != nullptr, c.Logisticien);
    EXPECT_EQ(actions->ActionIdentifiants != nullptr, c.Identifiants);
    for (const QString& nom : {entetes, maquettes, profils})
      EXPECT_EQ(s.NetBase->Convertisseurs() && s.NetBase->Convertisseurs()->ContainsKey(nom),
                c.Convertisseurs.contains(nom))
          << nom.toStdString();
  }
  TStandRessources s({11, 5, 0});
  EXPECT_EQ(s.Descripteur("RESSOURCEHISTORIQUE"), nullptr);
  EXPECT_EQ(s.Descripteur("RESSOURCECURSUS")->ClassName(), "TNetRessourceCursus");
  EXPECT_EQ(s.Descripteur("LIENSPARTIE")->ClassName(), "TNetLiensPartie");
  TStandRessources ancien({9, 9, 0});
  EXPECT_EQ(ancien.Descripteur("RESSOURCECURSUS")->ClassName(), "TNetRessourceCursusAvant11_0_0");
  EXPECT_EQ(ancien.Descripteur("LIENSPARTIE")->ClassName(), "TNetLiensPartieAvant10_0_0");
  // A post-table converter clears its errors.
  TCreationAutorisationProfesseurParDefaut convertisseur(s.Base.Base.get());
  Ptr<IResultat> erreur = Nouveau<TErreur>(QStringLiteral("x"));
  convertisseur.TraiterPostTable(&TXiCivilite::Class(), erreur);
  EXPECT_FALSE(erreur);
}

// --- the other tables ----------------------------------------------------------------

// Curricula of resources, past years, partitions, their resources and the
// links between parts: the bytes of each current layout, read back.
TEST(NetTableKS_Ressource, TablesVoisinesEcritesEtRelues) {
  struct Cas {
    const char* Nom;
    std::function<void(TStandRessources&)> Remplir;
    QString Octets;
  };
  // A class 21, a TD 22 and an option 23, a curriculum 31, a partition 41.
  const auto socle = [](TStandRessources& s) {
    TBaseXiKS& b = s.B();
    AjouterBrutEssai(b.XiRessource(), 21, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Classe;
      r.Nom = "C";
    });
    AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::TD;
      r.Nom = "T";
    });
    AjouterBrutEssai(b.XiRessource(), 23, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Option;
      r.Nom = "O";
    });
    AjouterBrutEssai(b.XiCursus(), 31);
  };
  const auto numero = [](auto* ATable, uint32_t AIdent) {
    for (uint32_t n : ATable->Numeros())
      if (ATable->Lire(n).Ident == AIdent) return n;
    return 0u;
  };
  const Cas cas[] = {
      {"RESSOURCECURSUS",
       [&](TStandRessources& s) {
         s.B().XiRessourceCursus()->SetDernierIdent(6);
         test::TBaseKSTest::CreerDepuisDefauts(s.B().XiRessourceCursus(), [&](TypeRessourceCursus& r) {
           r.NumeroRessource = numero(s.Ressources(), 21);
           r.NumeroCursus = numero(s.B().XiCursus(), 31);
         });
       },
       QStringLiteral("07000000 15000000 1F000000 00000000")},
      {"RESSOURCEHISTORIQUE",
       [](TStandRessources& s) {
         s.B().XiRessourceHistorique()->SetDernierIdent(6);
         test::TBaseKSTest::CreerDepuisDefauts(s.B().XiRessourceHistorique(), [](TypeRessourceHistorique& r) {
           r.Genre = TypeGenreRessource::Classe;
           r.Code = QStringLiteral("C");
           r.Nom = QStringLiteral("N");
           r.ECTSAttributionParModule = true;
           r.ECTSAvecRattrapage = false;
           r.ECTSNoteSeuilRattrapage = 0x0A32;
         });
       },
       // Ident, Genre (1 byte), Code, Nom, Prenom, the two flags, the threshold
       QStringLiteral("07000000 02 01000000 43 01000000 4E 00000000 01 00 320A")},
      {"PARTITION",
       [&](TStandRessources& s) {
         s.B().XiPartition()->SetDernierIdent(6);
         test::TBaseKSTest::CreerDepuisDefauts(s.B().XiPartition(), [&](TypePartition& r) {
           r.Nom = QStringLiteral("TD");
           r.NumeroClasse = numero(s.Ressources(), 21);
           r.CouleurParties = 0x00FF00;
         });
       },
       QStringLiteral("07000000 02000000 5444 15000000 00FF0000")},
      {"RELATIONRESSOURCEPARTITION",
       [&](TStandRessources& s) {
         const uint32_t partition = AjouterBrutEssai(
             s.B().XiPartition(), 41, [&](TypePartition& r) { r.NumeroClasse = numero(s.Ressources(), 21); });
         s.B().XiRelationRessourcePartition()->SetDernierIdent(6);
         test::TBaseKSTest::CreerDepuisDefauts(s.B().XiRelationRessourcePartition(),
                                               [&](TypeRelationRessourcePartition& r) {
                                                 r.NumeroRessource = numero(s.Ressources(), 22);
                                                 r.NumeroPartition = partition;
                                               });
       },
       QStringLiteral("07000000 16000000 29000000")},
      {"LIENSPARTIE",
       [&](TStandRessources& s) {
         s.B().XiLiensPartie()->SetDernierIdent(6);
         test::TBaseKSTest::CreerDepuisDefauts(s.B().XiLiensPartie(), [&](TypeLiensPartie& r) {
           r.NumeroRessource1 = numero(s.Ressources(), 22);
           r.NumeroRessource2 = numero(s.Ressources(), 23);
         });
       },
       QStringLiteral("07000000 16000000 17000000")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandRessources s({12, 0, 2, 0});
    socle(s);
    c.Remplir(s);
    const QString attendu = HexaNTRT(cUneLigne7NTRT + c.Octets);
    ASSERT_EQ(essai::EcrireBlocEssai(s, c.Nom), attendu);
    TStandRessources relue({12, 0, 2, 0});
    socle(relue);
    if (QString::fromLatin1(c.Nom) == "RELATIONRESSOURCEPARTITION")
      AjouterBrutEssai(relue.B().XiPartition(), 41,
                       [&](TypePartition& r) { r.NumeroClasse = numero(relue.Ressources(), 21); });
    EXPECT_EQ(ErreursNTRT(LireBlocNTRT(relue, c.Nom, attendu)), "");
    EXPECT_EQ(essai::EcrireBlocEssai(relue, c.Nom), attendu);
  }
}

// A partition whose class the resources do not hold reads with class 0 and
// one conversion error; a link between parts below 10.0.0 loses its flag
// and keeps both parts; a curriculum of a 10.x file finds its period by
// its rank in the calendar.
TEST(NetTableKS_Ressource, PartitionsEtAnciennesDispositions) {
  {
    TStandRessources s({12, 0, 2, 0});
    const QStringList erreurs =
        LireBlocNTRT(s, "PARTITION", cUneLigne7NTRT + QStringLiteral("07000000 00000000 63000000 00000000"));
    ASSERT_EQ(s.B().XiPartition()->NombreArticles(), 1);
    EXPECT_EQ(s.B().XiPartition()->Lire(*s.B().XiPartition()->Numeros().begin()).NumeroClasse, 0u);
    EXPECT_EQ(erreurs.filter(QStringLiteral("Article inexistant TXiRessource - IDENT = 99")).size(), 1)
        << ErreursNTRT(erreurs).toStdString();
  }
  {
    TStandRessources s({9, 0, 0});
    const uint32_t a = AjouterBrutEssai(s.Ressources(), 22, [](TypeRessource& r) { r.Genre = TypeGenreRessource::TD; });
    const uint32_t b = AjouterBrutEssai(s.Ressources(), 23, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::TD;
      r.Nom = "b";
    });
    EXPECT_EQ(ErreursNTRT(LireBlocNTRT(s, "LIENSPARTIE", cUneLigne7NTRT + QStringLiteral("07000000 16000000 17000000 01"))), "");
    ASSERT_EQ(s.B().XiLiensPartie()->NombreArticles(), 1);
    EXPECT_TRUE(s.B().XiLiensPartie()->SontLiees(a, b));
  }
  {
    TStandRessources s({10, 5, 0});
    const uint32_t classe =
        AjouterBrutEssai(s.Ressources(), 21, [](TypeRessource& r) { r.Genre = TypeGenreRessource::Classe; });
    const uint32_t cursus = AjouterBrutEssai(s.B().XiCursus(), 31);
    AjouterBrutEssai(s.B().XiPeriode(), 51, [&](TypePeriode& p) {
      p.NumeroCalendrier = s.Calendrier;
      p.Ordre = 1;
      p.Libelle = "1";
    });
    const uint32_t periode = AjouterBrutEssai(s.B().XiPeriode(), 52, [&](TypePeriode& p) {
      p.NumeroCalendrier = s.Calendrier;
      p.Ordre = 2;
      p.Libelle = "2";
    });
    EXPECT_EQ(ErreursNTRT(LireBlocNTRT(s, "RESSOURCECURSUS",
                                       QStringLiteral("08000000 02000000"
                                                      "41725469 07000000 15000000 1F000000 08000000 02000000"
                                                      "41725469 08000000 15000000 1F000000 63000000 00000000"))),
              "");
    TXiRessourceCursus* t = s.B().XiRessourceCursus();
    ASSERT_EQ(t->NombreArticles(), 2);
    QStringList lignes;
    for (uint32_t n : t->Numeros())
      lignes << QStringLiteral("%1 %2 %3 %4").arg(t->Lire(n).Ident).arg(t->Lire(n).NumeroRessource == classe)
                    .arg(t->Lire(n).NumeroCursus == cursus).arg(t->Lire(n).NumeroPeriode == periode ? "p2" : QString::number(t->Lire(n).NumeroPeriode));
    EXPECT_EQ(lignes, (QStringList{"7 1 1 p2", "8 1 1 0"}));
  }
}

// --- SQL -------------------------------------------------------------------------------

// The declaration of ADescripteur's table, its foreign keys toward tables of
// every class they name (each exported as "KAL_" + its class).
QString DeclarationNTRT(TNetXi* ADescripteur) {
  return essai::DeclarationTableSQLEssai(
      ADescripteur, {"TXiCivilite", "TXiStatutProfesseur", "TXiLieu", "TXiPays", "TXiProvince", "TXiCalendrier",
                     "TXiSite", "TXiCopieUtilisateur", "TXiCoutHoraire", "TXiMaquetteBulletin", "TXiMaquetteReleve",
                     "TXiFichierExterne", "TXiAutorisationProfesseur", "TXiRessource", "TXiCursus", "TXiPeriode",
                     "TXiPartition"});
}

TEST(NetTableKS_Ressource, DeclarationsSQL) {
  TStandRessources s({12, 0, 2, 0});
  EXPECT_EQ(DeclarationNTRT(s.Descripteur("RESSOURCE")),
            "TABLE KAL_RESSOURCE\n"
            "IDENT INTEGER NOT NULL\nIDENTIFIANTCONNEXION VARCHAR (80)\nIDENTIFIANT VARCHAR (80)\n"
            "IDENTIFIANTCAS VARCHAR (80)\nNOM VARCHAR (50)\nLIBELLELONG VARCHAR (73)\nCODE VARCHAR (16)\n"
            "EFFECTIFSAISI INTEGER\nESTPUBLIE VARCHAR (3)\nMAXHEURESJOUR INTEGER\nMAXHEURESHEBDO INTEGER\n"
            "DOMAINEMODIFIE VARCHAR (160)\nIDENTPROPRIETAIRE INTEGER\nGENRE VARCHAR (50)\nQUOTITESERVICE INTEGER\n"
            "QUOTITET1 INTEGER\nQUOTITET1MAXHEBDO INTEGER\nQUOTITET1MAXCYCLE INTEGER\nQUOTITET2 INTEGER\n"
            "QUOTITET3 INTEGER\nNOMBREMOISDETRAVAIL INTEGER\nQUOTITEMENSUELLE INTEGER\nMODECALCULHS VARCHAR (50)\n"
            "IDENTCIVILITE INTEGER\nIDENTSTATUT INTEGER\nPRENOM VARCHAR (30)\nEMAIL VARCHAR (100)\n"
            "NOMJF VARCHAR (50)\nADRESSE1 VARCHAR (60)\nADRESSE2 VARCHAR (60)\nADRESSE3 VARCHAR (60)\n"
            "ADRESSE4 VARCHAR (60)\nCODEPOSTAL VARCHAR (8)\nIDENTLIEU INTEGER\nIDENTPAYS INTEGER\n"
            "IDENTPROVINCE INTEGER\nTELEPHONEFIXE VARCHAR (20)\nTELEPHONEPORTABLEINDICATIF VARCHAR (20)\n"
            "TELEPHONEPORTABLENUMERO VARCHAR (20)\nTELEPHONEBUREAU VARCHAR (20)\nINFONAISSANCEDATE DATETIME\n"
            "IDENTNAISSLIEU INTEGER\nIDENTCALENDRIER INTEGER\nLIENSSELONELEVES VARCHAR (3)\nNOMBRESALLES INTEGER\n"
            "PROTECTION VARCHAR (50)\nIDENTSITE INTEGER\nJOURSPARANMAXIMUM INTEGER\nJOURSPARSEMAINEMAXIMUM INTEGER\n"
            "DEMIJOURSPARSEMAINEMAXIMUM INTEGER\nAVECRECEPTIONSMS VARCHAR (3)\nAVECRECEPTIONEMAIL VARCHAR (3)\n"
            "ACCESSIBLEALARESERVATION VARCHAR (3)\nCOULEUR INTEGER\nIDENTCOUTHORAIRE INTEGER\n"
            "PERIODEZOLDEPORTESALLE VARCHAR (50)\nMEMO VARCHAR (255)\nCODEFISCAL VARCHAR (16)\n"
            "IDENTMAQRELEVE INTEGER\nIDENTMAQBULLETIN INTEGER\nIDENTPHOTO INTEGER\nIDENTAUTORISATION INTEGER\n"
            "ECTSATTRIBUTIONMODULE VARCHAR (3)\nECTSAVECRATTRAPAGE VARCHAR (3)\n"
            "ECTSNOTESEUILRATTRAPAGE DOUBLE PRECISION\n"
            "PK PK_KAL_RESSOURCE (IDENT)\n"
            "INDEX IX_KAL_RESSOURCE (GENRE, NOM, PRENOM, CODE)\n"
            "FK FK_RESSOURCECIVILITE (IDENTCIVILITE) T_Civilite\n"
            "FK FK_RESSOURCESTATUT (IDENTSTATUT) T_StatutProfesseur\n"
            "FK FK_RESSOURCELIEU (IDENTLIEU) T_Lieu\n"
            "FK FK_RESSOURCEPAYS (IDENTPAYS) T_Pays\n"
            "FK FK_RESSOURCEPROVINCE (IDENTPROVINCE) T_Province\n"
            "FK FK_RESSOURCELIEUNAISS (IDENTNAISSLIEU) T_Lieu\n"
            "FK FK_RESSOURCECALENDRIER (IDENTCALENDRIER) T_Calendrier\n"
            "FK FK_RESSOURCESITE (IDENTSITE) T_Site\n"
            "FK FK_RESSOURCEPROPRIETAIRE (IDENTPROPRIETAIRE) T_CopieUtilisateur\n"
            "FK FK_RESSOURCECOUTHORAIRE (IDENTCOUTHORAIRE) T_CoutHoraire\n"
            "FK FK_RESSOURCEMAQBULLETIN (IDENTMAQBULLETIN) T_MaquetteBulletin\n"
            "FK FK_RESSOURCEMAQRELEVE (IDENTMAQRELEVE) T_MaquetteReleve\n"
            "FK FK_RESSOURCEPHOTO (IDENTPHOTO) T_FichierExterne\n"
            "FK FK_RESSOURCEAUTORISATION (IDENTAUTORISATION) T_AutorisationProfesseur");
  EXPECT_EQ(DeclarationNTRT(s.Descripteur("RESSOURCECURSUS")),
            "TABLE KAL_RESSOURCECURSUS\nIDENT INTEGER NOT NULL\nIDENTRESSOURCE INTEGER NOT NULL\n"
            "IDENTCURSUS INTEGER NOT NULL\nIDENTPERIODE INTEGER\nPK PK_KAL_RESSOURCECURSUS (IDENT)\n"
            "INDEX IX_KAL_RESSOURCECURSUS UNIQUE (IDENTRESSOURCE, IDENTCURSUS, IDENTPERIODE)\n"
            "FK FK_RESSOURCECURSUSRESS (IDENTRESSOURCE) T_Ressource\n"
            "FK FK_RESSOURCECURSUSCURS (IDENTCURSUS) T_Cursus\n"
            "FK FK_RESSOURCECURSUSCALEN (IDENTPERIODE) T_Periode");
  EXPECT_EQ(DeclarationNTRT(s.Descripteur("RESSOURCEHISTORIQUE")), "non exportée");
  EXPECT_EQ(DeclarationNTRT(s.Descripteur("PARTITION")),
            "TABLE KAL_PARTITION\nIDENT INTEGER NOT NULL\nNOM VARCHAR (30)\nIDENTCLASSE INTEGER NOT NULL\n"
            "COULEURPARTIES INTEGER\nPK PK_KAL_PARTITION (IDENT)\nINDEX IX_KAL_PARTITION UNIQUE (NOM, IDENTCLASSE)\n"
            "FK FK_PARTITIONRESSOURCE (IDENTCLASSE) T_Ressource");
  EXPECT_EQ(DeclarationNTRT(s.Descripteur("RELATIONRESSOURCEPARTITION")),
            "TABLE KAL_REL_RESSOURCEPARTITION\nIDENT INTEGER NOT NULL\nIDENTRESSOURCE INTEGER NOT NULL\n"
            "IDENTPARTITION INTEGER NOT NULL\nPK PK_KAL_REL_RESSPARTITION (IDENT)\n"
            "INDEX IX_KAL_REL_RESSPARTITION UNIQUE (IDENTRESSOURCE, IDENTPARTITION)\n"
            "FK FK_REL_RESSPARTITIONRESS (IDENTRESSOURCE) T_Ressource\n"
            "FK FK_REL_RESSPARTITIONPART (IDENTPARTITION) T_Partition");
  EXPECT_EQ(DeclarationNTRT(s.Descripteur("LIENSPARTIE")),
            "TABLE KAL_LIENSPARTIE\nIDENT INTEGER NOT NULL\nIDENTRESSOURCE1 INTEGER NOT NULL\n"
            "IDENTRESSOURCE2 INTEGER NOT NULL\nPK PK_KAL_LIENSPARTIE (IDENT)\n"
            "INDEX IX_KAL_LIENSPARTIE UNIQUE (IDENTRESSOURCE1, IDENTRESSOURCE2)\n"
            "FK FK_LIENSPARTIERESSOURCE1 (IDENTRESSOURCE1) T_Ressource\n"
            "FK FK_LIENSPARTIERESSOURCE2 (IDENTRESSOURCE2) T_Ressource");
}

// The values of a resource's columns: enumerations as their names, the
// threshold mark as a real (0 for the special marks), the two login columns
// never set.
TEST(NetTableKS_Ressource, ValeursSQL) {
  TStandRessources s({12, 0, 2, 0});
  auto* gestion = dynamic_cast<TNetRessource*>(s.Descripteur("RESSOURCE"));
  ASSERT_NE(gestion, nullptr);
  TStructureTable structure(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  gestion->DeclarerStructureSQL(structure);
  TDictionnaireStructureChamp champs;
  for (int32_t c = 0; c < structure.NombreChamps(); ++c) champs.Add(structure.GetChampDepuisIndex(c));
  const QString connexionAvant = champs.GetItem(QStringLiteral("IDENTIFIANTCONNEXION"))->GetValeur();
  struct Cas {
    uint32_t Genre, Protection, Periode, Mode;
    uint16_t Seuil;
    const char* GenreTexte;
    const char* ProtectionTexte;
    const char* PeriodeTexte;
    const char* ModeTexte;
    double SeuilReel;
  };
  const Cas cas[] = {
      {5, 1, 1, 1, 0x8A32, "Salle", "AccesProtege", "pesd_Semaine", "CalculReel", -10.5},
      {0, 0, 0, 0, 0xFFFF, "Professeur", "AccesLibre", "pesd_Jour", "AvecT3Min", 0},
      {2, 2, 2, 2, 2560, "Classe", "", "", "", 10},
      {9, 0, 0, 0, 0x0C32, "", "AccesLibre", "pesd_Jour", "AvecT3Min", 12.5},
  };
  for (const Cas& c : cas) {
    TypeNetRessource e;
    e.Genre = c.Genre;
    e.Protection = c.Protection;
    e.PeriodeZOLDeporte = c.Periode;
    e.ModeCalculHS = c.Mode;
    e.ECTSNoteSeuilRattrapage = c.Seuil;
    gestion->RemplirValeursSQL(champs, &e);
    TStructureChampChaine texte(QStringLiteral("X"), 50);
    const auto valeurTexte = [&texte](const char* AValeur) {
      texte.SetValeur(QString::fromLatin1(AValeur));
      return texte.GetValeur();
    };
    EXPECT_EQ(champs.GetItem(QStringLiteral("GENRE"))->GetValeur(), valeurTexte(c.GenreTexte));
    EXPECT_EQ(champs.GetItem(QStringLiteral("PROTECTION"))->GetValeur(), valeurTexte(c.ProtectionTexte));
    EXPECT_EQ(champs.GetItem(QStringLiteral("PERIODEZOLDEPORTESALLE"))->GetValeur(), valeurTexte(c.PeriodeTexte));
    EXPECT_EQ(champs.GetItem(QStringLiteral("MODECALCULHS"))->GetValeur(), valeurTexte(c.ModeTexte));
    TStructureChampDouble reel(QStringLiteral("Y"));
    reel.SetValeur(c.SeuilReel);
    EXPECT_EQ(champs.GetItem(QStringLiteral("ECTSNOTESEUILRATTRAPAGE"))->GetValeur(), reel.GetValeur()) << c.Seuil;
  }
  EXPECT_EQ(champs.GetItem(QStringLiteral("IDENTIFIANTCONNEXION"))->GetValeur(), connexionAvant);
  EXPECT_EQ(champs.GetItem(QStringLiteral("IDENTIFIANTCAS"))->GetValeur(), connexionAvant);
}

}  // namespace ressource_stockee_test
}  // namespace ks
