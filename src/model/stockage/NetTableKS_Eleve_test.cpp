// The stored students, guardians and their links, memberships and the
// tables of past years: the bytes of each current and older layout
// (written by hand from the field tables), the references and their rules,
// the calling code, the logins of older students and guardians, the history
// links' kinds, whole older files read by the product's reader, the SQL
// declarations and values.
#include "model/stockage/NetTableKS_Eleve.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "core/testing/ChiffreurValeursEssai.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/stockage/NetTableKS_Responsable.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace eleve_stocke_test {

using essai::TStandStockage;

using essai::AjouterBrutEssai;

// The row of Ident AIdent in ATable (0: none).
template <class X>
uint32_t NumeroNTET(X* ATable, uint32_t AIdent) {
  return ATable->NumeroDepuisIdent(AIdent);
}

// A base at a data version with a cipher, the authenticators' service and
// the rows the tables refer to, under these Idents: civility 3, insurance 4,
// mutual insurer 5, contribution reason 6, place 8, country 9, province 10,
// admission mode 11, user copy 12, external file 13, family situation 14,
// profession 15, kinship 16, class 22, past-year resource 23, past-year
// student 24.
struct TStandEleves : TStandStockage {
  test::TChiffreurValeursEssai Chiffreur;
  Ptr<essai::TServiceAuthentifiantEssai> Authentifiants;
  uint32_t Civilite, Assurance, Mutuelle, Motif, Lieu, Pays, Province, Modalite, Copie, Photo, Situation, Profession,
      Lien, Classe, RessourceH, EleveH;

  explicit TStandEleves(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    Authentifiants = Nouveau<essai::TServiceAuthentifiantEssai>(b.XiAuthentifiant());
    essai::InstallerServiceEssai<IServiceAuthentifiant>(*this, Authentifiants.get());
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiCivilite(), b.XiAssurance(), b.XiMutuelle(), b.XiMotifCotisation(), b.XiLieu(), b.XiPays(),
             b.XiProvince(), b.XiModaliteAdmission(), b.XiSituation(), b.XiProfession(), b.XiLienParente()})
      t->Vider();
    Civilite = AjouterBrutEssai(b.XiCivilite(), 3, [](auto& r) { r.Nom = QStringLiteral("M."); });
    Assurance = AjouterBrutEssai(b.XiAssurance(), 4, [](auto& r) { r.Nom = QStringLiteral("A"); });
    Mutuelle = AjouterBrutEssai(b.XiMutuelle(), 5, [](auto& r) { r.Nom = QStringLiteral("M"); });
    Motif = AjouterBrutEssai(b.XiMotifCotisation(), 6, [](auto& r) { r.Nom = QStringLiteral("C"); });
    Lieu = AjouterBrutEssai(b.XiLieu(), 8);
    Pays = AjouterBrutEssai(b.XiPays(), 9, [](auto& r) { r.Nom = QStringLiteral("P"); });
    Province = AjouterBrutEssai(b.XiProvince(), 10, [](auto& r) { r.Nom = QStringLiteral("V"); });
    Modalite = AjouterBrutEssai(b.XiModaliteAdmission(), 11, [](auto& r) { r.Libelle = QStringLiteral("D"); });
    Copie = AjouterBrutEssai(b.XiCopieUtilisateur(), 12, [](auto& r) { r.Nom = QStringLiteral("U"); });
    Photo = AjouterBrutEssai(b.XiFichierExterne(), 13);
    Situation = AjouterBrutEssai(b.XiSituation(), 14, [](auto& r) { r.Libelle = QStringLiteral("S"); });
    Profession = AjouterBrutEssai(b.XiProfession(), 15, [](auto& r) { r.Libelle = QStringLiteral("F"); });
    Lien = AjouterBrutEssai(b.XiLienParente(), 16, [](auto& r) { r.Libelle = QStringLiteral("L"); });
    Classe = AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Classe;
      r.Nom = QStringLiteral("6A");
    });
    RessourceH = AjouterBrutEssai(b.XiRessourceHistorique(), 23, [](auto& r) { r.Nom = QStringLiteral("5A"); });
    EleveH = AjouterBrutEssai(b.XiEleveHistorique(), 24, [](auto& r) { r.Nom = QStringLiteral("Ancien"); });
  }
  TBaseXiKS& B() const { return *Base.Base; }
  // The student, guardian... of Ident AIdent, read.
  template <class X>
  auto Ligne(X* ATable, uint32_t AIdent) const {
    const uint32_t n = ATable->NumeroDepuisIdent(AIdent);
    EXPECT_NE(n, 0u) << "no row " << AIdent;
    return n ? ATable->Lire(n) : decltype(ATable->Lire(n)){};
  }
};

// The messages of reading the named table's block, one a line.
QStringList LireNTET(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, essai::HexaEssai(AHexa));
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// The head of a block of one row of ident AIdent, then its marker.
QString TeteNTET(uint32_t AIdent) {
  return QStringLiteral("%1").arg(AIdent, 2, 16, QChar(u'0')).toUpper() + QStringLiteral("000000 01000000 41725469");
}

// --- the bytes of the current layouts ----------------------------------------------------------

// A student with every field set, written by hand: Ident 7, "E1", civility
// 3, "Le Roy", no maiden name, "Ana", the address (line 1 "r", postal code
// "75", place 8, country 9, province 10), the telephones (no landline,
// "33" "6"), "N", "S", "K", no comment, TC_Non, no contract, insurance 4,
// mutual 5, reason 6, born on day 1.0 at place 8 in country 9, female,
// repeating, no course text, admission 11, no e-mail, published, owner 12,
// no SMS, mailings, photo 13.
const char* const cEleveNTET =
    "07000000 02000000 4531 03000000 06000000 4C6520526F79 00000000 03000000 416E61"
    "01000000 72 00000000 00000000 00000000 02000000 3735 08000000 09000000 0A000000"
    "00000000 02000000 3333 01000000 36"
    "01000000 4E 01000000 53 01000000 4B 00000000 02 00000000"
    "04000000 05000000 06000000"
    "000000000000F03F 08000000 09000000 01"
    "01 00000000 0B000000"
    "00000000 01 0C000000 00 01 0D000000";

TypeEleve EleveNTET(const TStandEleves& s) {
  TypeEleve r;
  r.Ident = 7;
  r.Identifiant = QStringLiteral("E1");
  r.NumeroCivilite = s.Civilite;
  r.Nom = QStringLiteral("Le Roy");
  r.Prenom = QStringLiteral("Ana");
  r.Adresse.Adresse1 = QStringLiteral("r");
  r.Adresse.CodePostal = QStringLiteral("75");
  r.Adresse.Ville = s.Lieu;
  r.Adresse.NumeroPays = s.Pays;
  r.Adresse.NumeroProvince = s.Province;
  r.Telephone.Portable.Indicatif = QStringLiteral("33");
  r.Telephone.Portable.Numero = QStringLiteral("6");
  r.NumeroNational = QStringLiteral("N");
  r.NumeroSecuriteS = QStringLiteral("S");
  r.CleSecuriteS = QStringLiteral("K");
  r.Cotisation = TypeCotisation::TC_Non;
  r.NumeroAssurance = s.Assurance;
  r.NumeroMutuelle = s.Mutuelle;
  r.MotifCotisation = s.Motif;
  r.InfoNaissance.Date = 1.0;
  r.InfoNaissance.NumeroLieu = s.Lieu;
  r.InfoNaissance.Nationalite = s.Pays;
  r.InfoNaissance.Sexe = true;
  r.InfoAnnee.Redoublant = true;
  r.InfoAnnee.NumeroModaliteAdmission = s.Modalite;
  r.EstPublie = true;
  r.Proprietaire = s.Copie;
  r.AvecReceptionSMS = false;
  r.DestinataireEnvoiInfo = true;
  r.NumeroPhoto = s.Photo;
  return r;
}

// Each table's row, made in the table with references to the rows of the
// base, writes these bytes; read back into a fresh base it gives the same
// row, which writes them again, with no error.
TEST(NetTableKS_Eleve, EnregistrementsCourants) {
  struct Cas {
    const char* Nom;
    std::function<void(TStandEleves&)> Remplir;
    QString Octets;
  };
  const Cas cas[] = {
      {"ELEVE", [](TStandEleves& s) { AjouterBrutEssai(s.B().XiEleve(), 7, [&s](TypeEleve& r) { r = EleveNTET(s); }); },
       QString::fromLatin1(cEleveNTET)},
      {"ELEVEHISTORIQUE",
       [](TStandEleves& s) {
         s.B().XiEleveHistorique()->Vider();
         s.B().XiEleveHistorique()->SetDernierIdent(0);
         AjouterBrutEssai(s.B().XiEleveHistorique(), 7, [](TypeEleveHistorique& r) {
           r.Nom = QStringLiteral("H");
           r.NomJF.clear();
           r.Prenom = QStringLiteral("P");
           r.DateNaissance = 2.0;
           r.NumeroNational = QStringLiteral("9");
         });
       },
       // Ident, Nom, NomJF, Prenom, the date, the national number
       QStringLiteral("07000000 01000000 48 00000000 01000000 50 0000000000000040 01000000 39")},
      {"RSP",
       [](TStandEleves& s) {
         AjouterBrutEssai(s.B().XiResponsable(), 7, [&s](TypeResponsable& r) {
           r.Nom = QStringLiteral("Martin");
           r.Prenoms = QStringLiteral("Lea");
           r.Adresse = TypeAdresse{};
           r.Adresse.Ville = s.Lieu;
           r.EMail = QStringLiteral("m@x");
           r.NumeroSituation = s.Situation;
           r.NumeroCivilite = s.Civilite;
           r.TelephoneFixe.clear();
           r.PortableModifie = true;
           r.TelephonePortable = {QStringLiteral("+33"), QStringLiteral("6")};
           r.TelephoneBureau = QStringLiteral("1");
           r.SMSAutorise = true;
           r.DestinataireEnvoiInfo = false;
           r.NumeroProfession = s.Profession;
         });
       },
       // Ident, names, the address (place 8), the e-mail, situation 14,
       // civility 3, no landline, changed, "+33" "6" as they stand, "1",
       // SMS, no mailings, profession 15
       QStringLiteral("07000000 06000000 4D617274696E 03000000 4C6561"
                      "00000000 00000000 00000000 00000000 00000000 08000000 00000000 00000000"
                      "03000000 6D4078 0E000000 03000000 00000000 01 03000000 2B3333 01000000 36"
                      "01000000 31 01 00 0F000000")},
      {"REB",
       [](TStandEleves& s) {
         const uint32_t eleve =
             AjouterBrutEssai(s.B().XiEleve(), 20, [](TypeEleve& r) { r.Nom = QStringLiteral("E"); });
         const uint32_t responsable =
             AjouterBrutEssai(s.B().XiResponsable(), 21, [](TypeResponsable& r) { r.Nom = QStringLiteral("R"); });
         AjouterBrutEssai(s.B().XiRelationEleveResponsable(), 7, [&](TypeRelationEleveResponsable& r) {
           r.NumeroEleve = eleve;
           r.NumeroResponsable = responsable;
           r.Niveau = 1;
           r.NumeroLienParente = s.Lien;
         });
       },
       QStringLiteral("07000000 14000000 15000000 01000000 10000000")},
      {"RelationRessourceEleve",
       [](TStandEleves& s) {
         const uint32_t eleve =
             AjouterBrutEssai(s.B().XiEleve(), 20, [](TypeEleve& r) { r.Nom = QStringLiteral("E"); });
         AjouterBrutEssai(s.B().XiRelationRessourceEleve(), 7, [&](TypeRelationRessourceEleve& r) {
           r.GenreRessource = TypeGenreRessource::Classe;
           r.NumeroRessource = s.Classe;
           r.NumeroEleve = eleve;
           r.DateEntree = 1.0;
           r.DateSortie = 0;
         });
       },
       // the genre in one byte, the two dates
       QStringLiteral("07000000 02 16000000 14000000 000000000000F03F 0000000000000000")},
      {"RELATIONHISTORIQUERESSOURCEELEVE",
       [](TStandEleves& s) {
         AjouterBrutEssai(s.B().XiRelationHistoriqueRessourceEleve(), 7, [&](TypeRelationHistoriqueRessourceEleve& r) {
           r.Annee = 2023;
           r.GenreRessourceHistorique = TypeGenreTableHistorique::TH_PromoHistorique;
           r.NumeroRessource = s.RessourceH;
           r.GenreEleveHistorique = TypeGenreTableHistorique::TH_EleveHistorique;
           r.NumeroEleve = s.EleveH;
         });
       },
       // the year, then each kind in one byte before its Ident
       QStringLiteral("07000000 E7070000 03 17000000 01 18000000")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandEleves ecrit({12, 0, 1, 0});
    c.Remplir(ecrit);
    const QString octets = essai::EcrireBlocEssai(ecrit, c.Nom);
    const QString attendu = essai::HexaEssai(TeteNTET(7) + c.Octets);
    ASSERT_TRUE(octets.endsWith(attendu)) << octets.toStdString() << "\n" << attendu.toStdString();

    TStandEleves relu({12, 0, 1, 0});
    if (QByteArray(c.Nom) == "ELEVEHISTORIQUE") relu.B().XiEleveHistorique()->Vider();
    if (QByteArray(c.Nom) == "REB" || QByteArray(c.Nom) == "RelationRessourceEleve") {
      AjouterBrutEssai(relu.B().XiEleve(), 20, [](TypeEleve& r) { r.Nom = QStringLiteral("E"); });
      AjouterBrutEssai(relu.B().XiResponsable(), 21, [](TypeResponsable& r) { r.Nom = QStringLiteral("R"); });
    }
    EXPECT_EQ(LireNTET(relu, c.Nom, TeteNTET(7) + c.Octets), QStringList());
    EXPECT_EQ(essai::EcrireBlocEssai(relu, c.Nom), essai::EcrireBlocEssai(ecrit, c.Nom));
  }
  // The student read back is the row written.
  TStandEleves relu({12, 0, 1, 0});
  ASSERT_EQ(LireNTET(relu, "ELEVE", TeteNTET(7) + QString::fromLatin1(cEleveNTET)), QStringList());
  const TypeEleve lu = relu.Ligne(relu.B().XiEleve(), 7);
  const TypeEleve attendu = EleveNTET(relu);
  EXPECT_EQ(OctetsEnregistrementStocke(lu), OctetsEnregistrementStocke(attendu));
}

// --- references --------------------------------------------------------------------------------

// The calling code read is trimmed and loses one leading "+"; a row's code
// is written as it stands.
TEST(NetTableKS_Eleve, IndicatifNormaliseALaLecture) {
  TStandEleves s({12, 0, 1, 0});
  TypeNetEleve e;
  e.Ident = 7;
  e.Nom = QStringLiteral("A");
  e.Telephone.Portable.Indicatif = QStringLiteral("+33 ");
  ASSERT_EQ(LireNTET(s, "ELEVE", essai::BlocEnregistrementsEssai(std::vector{e})), QStringList());
  EXPECT_EQ(s.Ligne(s.B().XiEleve(), 7).Telephone.Portable.Indicatif, "33");

  TStandEleves t({12, 0, 1, 0});
  const uint32_t n = AjouterBrutEssai(t.B().XiEleve(), 7, [&t](TypeEleve& r) {
    r = EleveNTET(t);
    r.Telephone.Portable.Indicatif = QStringLiteral("+44");
  });
  Ptr<IResultat> erreur;
  TNetXi* d = t.Descripteur("ELEVE");
  d->ConvertirNumeroEnIdent(n, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(static_cast<const TypeNetEleve*>(d->TamponEnregistrement())->Telephone.Portable.Indicatif, "+44");
}

// Reading: every reference of a student is lenient (an unknown Ident gives
// 0 without error). Writing: civility, insurance, mutual insurer and
// contribution reason are required, the others optional.
TEST(NetTableKS_Eleve, ReferencesDesEleves) {
  TStandEleves s({12, 0, 1, 0});
  TypeNetEleve e;
  e.Ident = 7;
  e.Nom = QStringLiteral("A");
  e.IdentCivilite = 90;
  e.IdentAssurance = 91;
  e.IdentMutuelle = 92;
  e.IdentMotifCotisation = 93;
  e.InfoNaissance.IdentLieu = 94;
  e.InfoNaissance.IdentPays = 95;
  e.InfoAnnee.IdentModaliteAdmission = 96;
  e.IdentProprietaire = 97;
  e.IdentPhoto = 98;
  e.Adresse.IdentLieu = 99;
  EXPECT_EQ(LireNTET(s, "ELEVE", essai::BlocEnregistrementsEssai(std::vector{e})), QStringList());
  const TypeEleve r = s.Ligne(s.B().XiEleve(), 7);
  EXPECT_EQ(r.NumeroCivilite + r.NumeroAssurance + r.NumeroMutuelle + r.MotifCotisation + r.InfoNaissance.NumeroLieu +
                r.InfoNaissance.Nationalite + r.InfoAnnee.NumeroModaliteAdmission + r.Proprietaire + r.NumeroPhoto +
                r.Adresse.Ville,
            0u);

  // A row with no reference at all: four errors, one per required field.
  TStandEleves w({12, 0, 1, 0});
  const uint32_t n = AjouterBrutEssai(w.B().XiEleve(), 7, [](TypeEleve& x) {
    x.Nom = QStringLiteral("A");
    x.NumeroCivilite = x.NumeroAssurance = x.NumeroMutuelle = x.MotifCotisation = 0;
    x.Proprietaire = x.NumeroPhoto = x.InfoNaissance.NumeroLieu = x.InfoNaissance.Nationalite = 0;
    x.InfoAnnee.NumeroModaliteAdmission = 0;
  });
  Ptr<IResultat> erreur;
  w.Descripteur("ELEVE")->ConvertirNumeroEnIdent(n, erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  const QStringList details = messages.filter(QStringLiteral("Numero = 0"));
  EXPECT_EQ(details.size(), 4) << messages.join(u'\n').toStdString();
  for (const char* table : {"TXiCivilite", "TXiAssurance", "TXiMutuelle", "TXiMotifCotisation"})
    EXPECT_EQ(details.filter(QString::fromLatin1(table)).size(), 1) << table;

  // All references set: no error.
  TStandEleves v({12, 0, 1, 0});
  const uint32_t m = AjouterBrutEssai(v.B().XiEleve(), 7, [&v](TypeEleve& x) { x = EleveNTET(v); });
  erreur = nullptr;
  v.Descripteur("ELEVE")->ConvertirNumeroEnIdent(m, erreur);
  EXPECT_FALSE(erreur);
}

// Guardians: lenient on reading, optional on writing; links: lenient on
// reading, student and guardian required on writing; memberships: required
// both ways (a membership whose resource is gone is an error on reading).
TEST(NetTableKS_Eleve, ReferencesDesLiens) {
  TStandEleves s({12, 0, 1, 0});
  TypeNetResponsable g;
  g.Ident = 7;
  g.Nom = QStringLiteral("R");
  g.IdentCivilite = 90;
  g.IdentSituation = 91;
  g.IdentProfession = 92;
  EXPECT_EQ(LireNTET(s, "RSP", essai::BlocEnregistrementsEssai(std::vector{g})), QStringList());
  EXPECT_EQ(s.Ligne(s.B().XiResponsable(), 7).NumeroCivilite, 0u);

  TypeNetRelationEleveResponsable l{8, 90, 91, 2, 92};
  EXPECT_EQ(LireNTET(s, "REB", essai::BlocEnregistrementsEssai(std::vector{l})), QStringList());
  const TypeRelationEleveResponsable lien = s.Ligne(s.B().XiRelationEleveResponsable(), 8);
  EXPECT_EQ(lien.NumeroEleve, 0u);
  EXPECT_EQ(lien.Niveau, 2u);
  Ptr<IResultat> erreur;
  s.Descripteur("REB")->ConvertirNumeroEnIdent(NumeroNTET(s.B().XiRelationEleveResponsable(), 8), erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  EXPECT_EQ(messages.filter(QStringLiteral("Numero = 0")).size(), 2) << messages.join(u'\n').toStdString();

  TypeNetRelationRessourceEleve m;
  m.Ident = 9;
  m.GenreRessource = TypeGenreRessource::Classe;
  m.IdentRessource = 80;  // gone
  m.IdentEleve = 0;
  const QStringList lu = LireNTET(s, "RelationRessourceEleve", essai::BlocEnregistrementsEssai(std::vector{m}));
  EXPECT_EQ(lu.filter(QStringLiteral("Article inexistant TXiRessource - IDENT = 80")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(lu.filter(QStringLiteral("Article inexistant TXiEleve - IDENT = 0")).size(), 1) << lu.join(u'\n').toStdString();
}

// A history link refers to the table its kind names, on either side; a
// kind of the other side reports "Table historique non prise en charge",
// gives 0 and keeps the other fields, on reading and on writing.
TEST(NetTableKS_Eleve, LiensHistoriquesParGenre) {
  TStandEleves s({12, 0, 1, 0});
  const uint32_t eleve = AjouterBrutEssai(s.B().XiEleve(), 20, [](TypeEleve& r) { r.Nom = QStringLiteral("E"); });
  using enum TypeGenreTableHistorique;
  const TypeNetRelationHistoriqueRessourceEleve liens[] = {
      {1, 2020, TH_Promo, 22, TH_Eleve, 20},
      {2, 2021, TH_PromoHistorique, 23, TH_EleveHistorique, 24},
      {3, 2022, TH_Eleve, 22, TH_Eleve, 20},
      {4, 2023, TH_Promo, 22, TH_PromoHistorique, 23},
  };
  const QStringList lu = LireNTET(s, "RELATIONHISTORIQUERESSOURCEELEVE",
                                  essai::BlocEnregistrementsEssai(std::vector<TypeNetRelationHistoriqueRessourceEleve>(std::begin(liens), std::end(liens))));
  EXPECT_EQ(lu.filter(QStringLiteral("Table historique non prise en charge")).size(), 2) << lu.join(u'\n').toStdString();
  TXiRelationHistoriqueRessourceEleve* t = s.B().XiRelationHistoriqueRessourceEleve();
  EXPECT_EQ(s.Ligne(t, 1).NumeroRessource, s.Classe);
  EXPECT_EQ(s.Ligne(t, 1).NumeroEleve, eleve);
  EXPECT_EQ(s.Ligne(t, 2).NumeroRessource, s.RessourceH);
  EXPECT_EQ(s.Ligne(t, 2).NumeroEleve, s.EleveH);
  const TypeRelationHistoriqueRessourceEleve faux = s.Ligne(t, 3);
  EXPECT_EQ(faux.NumeroRessource, 0u);
  EXPECT_EQ(faux.NumeroEleve, eleve);
  EXPECT_EQ(faux.Annee, 2022);
  EXPECT_EQ(faux.GenreRessourceHistorique, TH_Eleve);
  EXPECT_EQ(s.Ligne(t, 4).NumeroEleve, 0u);
  EXPECT_EQ(s.Ligne(t, 4).NumeroRessource, s.Classe);

  // Writing the row of a wrong kind: the same error, Ident 0, the kind kept.
  Ptr<IResultat> erreur;
  TNetXi* d = s.Descripteur("RELATIONHISTORIQUERESSOURCEELEVE");
  d->ConvertirNumeroEnIdent(NumeroNTET(t, 3), erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  EXPECT_TRUE(messages.contains(QStringLiteral("Table historique non prise en charge"))) << messages.join(u'\n').toStdString();
  const auto& ecrit = *static_cast<const TypeNetRelationHistoriqueRessourceEleve*>(d->TamponEnregistrement());
  EXPECT_EQ(ecrit.IdentRessource, 0u);
  EXPECT_EQ(ecrit.IdentEleve, 20u);
  EXPECT_EQ(ecrit.GenreRessourceHistorique, TH_Eleve);
}

// --- older layouts -------------------------------------------------------------------------------

// Each table's descriptor by the data version of the file, and the
// converter of the guardians' logins below 12.0.0 only.
TEST(NetTableKS_Eleve, DescripteurSelonLaVersion) {
  struct Cas {
    TypeVersion Version;
    const char *Eleve, *Responsable, *Lien;
    bool Action, Convertisseur;
  };
  const Cas cas[] = {
      {{9, 5, 0}, "TNetEleveAvant_11_0_0", "TNetResponsableAvant_10_0_0", "TNetRelationEleveResponsableAvant12_0_0",
       true, true},
      {{10, 0, 0}, "TNetEleveAvant_11_0_0", "TNetResponsableAvant_12_0_0", "TNetRelationEleveResponsableAvant12_0_0",
       true, true},
      {{11, 5, 0}, "TNetEleveAvant_12_0_0", "TNetResponsableAvant_12_0_0", "TNetRelationEleveResponsableAvant12_0_0",
       false, true},
      {{12, 0, 0, 0}, "TNetEleve", "TNetResponsable", "TNetRelationEleveResponsable", false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Eleve);
    TStandEleves s({12, 0, 1, 0});
    s.NetBase->SetVersions(c.Version, true);
    EXPECT_EQ(s.Descripteur("ELEVE")->ClassName(), QString::fromLatin1(c.Eleve));
    EXPECT_EQ(s.Descripteur("RSP")->ClassName(), QString::fromLatin1(c.Responsable));
    EXPECT_EQ(s.Descripteur("REB")->ClassName(), QString::fromLatin1(c.Lien));
    const auto* ancien = dynamic_cast<TNetEleveAvant_11_0_0*>(s.Descripteur("ELEVE"));
    EXPECT_EQ(ancien && ancien->ActionIdentifiants, c.Action);
    ASSERT_NE(s.NetBase->Convertisseurs(), nullptr);
    EXPECT_EQ(s.NetBase->Convertisseurs()->ContainsKey(QStringLiteral("CreerAutentifiantResponsableAvant12_0_0")),
              c.Convertisseur);
    // The tables of past years exist from 12.0.0 only.
    EXPECT_EQ(s.Descripteur("ELEVEHISTORIQUE") != nullptr, !(c.Version < TypeVersion{12, 0, 0, 0}));
  }
}

// A student of 11.x written by hand: no contribution field (TC_Sans, texts
// empty, references 0), its photo, the calling code "+33 " read as "33".
TEST(NetTableKS_Eleve, EleveAvant_12_0_0) {
  TStandEleves s({12, 0, 1, 0});
  s.NetBase->SetVersions({11, 0, 0, 0}, true);
  const QString bloc = TeteNTET(8) + QStringLiteral(
                                         "08000000 00000000 03000000 01000000 42 00000000 00000000"  // Ident .. Prenom
                                         "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
                                         "00000000 04000000 2B333320 00000000"  // telephones
                                         "00000000"                             // national number
                                         "0000000000000000 00000000 00000000 00"  // birth
                                         "00 00000000 00000000"                   // year
                                         "00000000 01 00000000 00 00 0D000000");  // e-mail .. photo 13
  ASSERT_EQ(LireNTET(s, "ELEVE", bloc), QStringList());
  const TypeEleve r = s.Ligne(s.B().XiEleve(), 8);
  EXPECT_EQ(r.Nom, "B");
  EXPECT_EQ(r.NumeroCivilite, s.Civilite);
  EXPECT_EQ(r.Telephone.Portable.Indicatif, "33");
  EXPECT_EQ(r.Cotisation, TypeCotisation::TC_Sans);
  EXPECT_EQ(r.NumeroAssurance + r.NumeroMutuelle + r.MotifCotisation, 0u);
  EXPECT_TRUE(r.NumeroSecuriteS.isEmpty() && r.CleSecuriteS.isEmpty() && r.Commentaire.isEmpty() &&
              r.NumeroContrat.isEmpty());
  EXPECT_TRUE(bool(r.EstPublie));
  EXPECT_EQ(r.NumeroPhoto, s.Photo);
  EXPECT_TRUE(s.Authentifiants->Appels.empty());
}

// Students of a 10.x file: the first written by hand (no login, a CAS
// identifier, password "pw", name "Le Roy"); its login from the name
// without blanks, its password hidden, a second CAS login; a second "Le
// Roy" gets "LeRoy2"; a stored login is kept (made unique).
TEST(NetTableKS_Eleve, IdentifiantsAvant_11_0_0) {
  TStandEleves s({12, 0, 1, 0});
  s.NetBase->SetVersions({10, 5, 0, 0}, true);
  const QString bloc = TeteNTET(9) + QStringLiteral(
                                         "09000000 00000000 00000000 04000000 63617339"  // Ident, login, Identifiant, CAS
                                         "00000000 06000000 4C6520526F79 00000000 00000000"
                                         "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
                                         "00000000 00000000 00000000 00000000"
                                         "0000000000000000 00000000 00000000 00"
                                         "00 00000000 00000000"
                                         "00000000 00 02000000 7077"  // e-mail, published, password "pw"
                                         "00000000 00 00");
  ASSERT_EQ(LireNTET(s, "ELEVE", bloc), QStringList());
  ASSERT_EQ(s.Authentifiants->Appels.size(), 2u);
  const uint32_t premier = NumeroNTET(s.B().XiEleve(), 9);
  const auto& net = s.Authentifiants->Appels[0];
  EXPECT_EQ(net.Individu, premier);
  EXPECT_EQ(net.Connexion, TypeGenreConnexion::GConnex_Eleve);
  EXPECT_EQ(net.Genre, TypeGenreAuthentifiant::GAut_Net);
  EXPECT_EQ(net.Login, "LeRoy");
  EXPECT_EQ(net.MotDePasse, "pw");
  EXPECT_EQ(s.Authentifiants->Masques.size(), 1u);
  const auto& cas = s.Authentifiants->Appels[1];
  EXPECT_EQ(cas.Genre, TypeGenreAuthentifiant::GAut_CAS);
  EXPECT_EQ(cas.Login, "cas9");
  EXPECT_EQ(cas.MotDePasse, "");

  TypeNetEleveAvant_11_0_0 deuxieme;
  deuxieme.Ident = 10;
  deuxieme.Nom = QStringLiteral("Le Roy");
  deuxieme.Prenom = QStringLiteral("B");
  TypeNetEleveAvant_11_0_0 troisieme;
  troisieme.Ident = 11;
  troisieme.Nom = QStringLiteral("X");
  troisieme.IdentifiantConnexion = QStringLiteral("jean d");
  troisieme.MotDePasse = QStringLiteral("m");
  ASSERT_EQ(LireNTET(s, "ELEVE", essai::BlocEnregistrementsEssai(std::vector{deuxieme, troisieme})), QStringList());
  // The block replaced the table: one student per row of the second block.
  ASSERT_EQ(s.Authentifiants->Appels.size(), 4u);
  EXPECT_EQ(s.Authentifiants->Appels[2].Login, "LeRoy2");
  EXPECT_EQ(s.Authentifiants->Appels[2].Individu, NumeroNTET(s.B().XiEleve(), 10));
  EXPECT_EQ(s.Authentifiants->Appels[3].Login, "jeand");
  EXPECT_EQ(s.Authentifiants->Appels[3].MotDePasse, "m");
  EXPECT_EQ(s.Authentifiants->Masques.size(), 3u);
}

// A refused login is the row's error; the row itself is kept.
TEST(NetTableKS_Eleve, IdentifiantRefuse) {
  TStandEleves s({12, 0, 1, 0});
  s.NetBase->SetVersions({10, 5, 0, 0}, true);
  s.Authentifiants->Refuser = true;
  TypeNetEleveAvant_11_0_0 e;
  e.Ident = 9;
  e.Nom = QStringLiteral("A");
  const QStringList lu = LireNTET(s, "ELEVE", essai::BlocEnregistrementsEssai(std::vector{e}));
  EXPECT_EQ(lu.filter(QStringLiteral("Exception TActionPostLectureArticle.DoExecuter")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_NE(NumeroNTET(s.B().XiEleve(), 9), 0u);
}

// Guardians below 10.0.0 (written by hand: the flag after the e-mail
// dropped) and of 11.x (the current fields); a link of 11.x loses its two
// recipient flags and keeps its rank.
TEST(NetTableKS_Eleve, ResponsablesEtLiensAnciens) {
  {
    TStandEleves s({12, 0, 1, 0});
    s.NetBase->SetVersions({9, 0, 0, 0}, true);
    const QString bloc = TeteNTET(8) + QStringLiteral(
                                           "08000000 06000000 4D617274696E 00000000"
                                           "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
                                           "00000000 01"  // e-mail, its flag
                                           "0E000000 00000000 00000000 00 00000000 00000000 00000000 00 01 0F000000");
    ASSERT_EQ(LireNTET(s, "RSP", bloc), QStringList());
    const TypeResponsable r = s.Ligne(s.B().XiResponsable(), 8);
    EXPECT_EQ(r.Nom, "Martin");
    EXPECT_EQ(r.NumeroSituation, s.Situation);
    EXPECT_FALSE(bool(r.SMSAutorise));
    EXPECT_TRUE(bool(r.DestinataireEnvoiInfo));
    EXPECT_EQ(r.NumeroProfession, s.Profession);
  }
  TStandEleves s({12, 0, 1, 0});
  s.NetBase->SetVersions({11, 0, 0, 0}, true);
  TypeNetResponsableAvant_12_0_0 g;
  g.Ident = 21;
  g.Nom = QStringLiteral("R");
  g.TelephonePortable.Indicatif = QStringLiteral("+33 ");
  ASSERT_EQ(LireNTET(s, "RSP", essai::BlocEnregistrementsEssai(std::vector{g})), QStringList());
  // A guardian's calling code is kept as stored.
  EXPECT_EQ(s.Ligne(s.B().XiResponsable(), 21).TelephonePortable.Indicatif, "+33 ");
  AjouterBrutEssai(s.B().XiEleve(), 20, [](TypeEleve& r) { r.Nom = QStringLiteral("E"); });
  const QString lien = TeteNTET(8) + QStringLiteral("08000000 14000000 15000000 02000000 00000000 01 01");
  ASSERT_EQ(LireNTET(s, "REB", lien), QStringList());
  const TypeRelationEleveResponsable l = s.Ligne(s.B().XiRelationEleveResponsable(), 8);
  EXPECT_EQ(l.Niveau, 2u);
  EXPECT_EQ(l.NumeroEleve, NumeroNTET(s.B().XiEleve(), 20));
  EXPECT_EQ(l.NumeroResponsable, NumeroNTET(s.B().XiResponsable(), 21));
}

// The guardians' logins of a file below 12.0.0, once the authenticators'
// table is read: none without guardians; each guardian in table order a
// login from its last name ("Martin", then "Martin2") with a random
// password of the web-publication length (8 when unset), never hidden; a
// refusal is reported and the next guardian follows.
TEST(NetTableKS_Eleve, IdentifiantsDesResponsablesAvant12_0_0) {
  TStandEleves s({12, 0, 1, 0});
  s.NetBase->SetVersions({11, 0, 0, 0}, true);
  TDictionnaireConvertisseurs* convertisseurs = s.NetBase->Convertisseurs();
  ASSERT_NE(convertisseurs, nullptr);
  const auto traiter = [&] {
    Ptr<IResultat> erreur;
    convertisseurs->TraiterPostTable(&TXiAuthentifiant::Class(), erreur);
    return erreur;
  };
  EXPECT_FALSE(traiter());
  EXPECT_TRUE(s.Authentifiants->Appels.empty());

  TypeNetResponsable a, b;
  a.Ident = 7;
  a.Nom = QStringLiteral("Martin");
  b.Ident = 8;
  b.Nom = QStringLiteral("Martin");
  b.Prenoms = QStringLiteral("Paul");
  ASSERT_EQ(LireNTET(s, "RSP", essai::BlocEnregistrementsEssai(std::vector{a, b})), QStringList());
  EXPECT_FALSE(traiter());
  ASSERT_EQ(s.Authentifiants->Appels.size(), 2u);
  const QRegularExpression caracteres(QStringLiteral("^[2-9a-hjkmnp-zA-HJKMNP-Z]+$"));
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& appel = s.Authentifiants->Appels[i];
    EXPECT_EQ(appel.Individu, NumeroNTET(s.B().XiResponsable(), uint32_t(7 + i)));
    EXPECT_EQ(appel.Connexion, TypeGenreConnexion::GConnex_Responsable);
    EXPECT_EQ(appel.Genre, TypeGenreAuthentifiant::GAut_Net);
    EXPECT_EQ(appel.Login, i == 0 ? "Martin" : "Martin2");
    EXPECT_EQ(appel.MotDePasse.size(), 8);
    EXPECT_EQ(std::set<QChar>(appel.MotDePasse.begin(), appel.MotDePasse.end()).size(), 8u);
    EXPECT_TRUE(caracteres.match(appel.MotDePasse).hasMatch()) << appel.MotDePasse.toStdString();
  }
  EXPECT_TRUE(s.Authentifiants->Masques.empty());

  // The web-publication length, when set (space 0's "LongueurMotDePasse").
  TStandEleves t({12, 0, 1, 0});
  t.NetBase->SetVersions({10, 0, 0, 0}, true);
  ASSERT_EQ(LireNTET(t, "RSP", essai::BlocEnregistrementsEssai(std::vector{a, b})), QStringList());
  TXiPublicationSurInternet* publication = t.B().XiPublicationSurInternet();
  publication->Vider();
  AjouterBrutEssai(publication, 900, [](TypePublicationSurInternet& r) {
    r.IdentPere = 0;
    r.Nom = QStringLiteral("Espace");
    r.Indice = 0;
    r.TypeVariable = TypeHttpVariable::TypeHttpCategorie;
  });
  AjouterBrutEssai(publication, 901, [](TypePublicationSurInternet& r) {
    r.IdentPere = 900;
    r.Nom = QStringLiteral("LongueurMotDePasse");
    r.TypeVariable = TypeHttpVariable::TypeHttpCardinal;
    r.Valeur = QStringLiteral("12");
  });
  ASSERT_EQ(publication->LongueurMotDePasse(), 12u);
  Ptr<IResultat> erreur;
  t.NetBase->Convertisseurs()->TraiterPostTable(&TXiAuthentifiant::Class(), erreur);
  ASSERT_EQ(t.Authentifiants->Appels.size(), 2u);
  for (const auto& appel : t.Authentifiants->Appels) {
    EXPECT_EQ(appel.MotDePasse.size(), 12);
    EXPECT_TRUE(caracteres.match(appel.MotDePasse).hasMatch()) << appel.MotDePasse.toStdString();
  }
}

TEST(NetTableKS_Eleve, IdentifiantsDesResponsablesRefuses) {
  TStandEleves s({12, 0, 1, 0});
  s.NetBase->SetVersions({11, 0, 0, 0}, true);
  TypeNetResponsable a, b;
  a.Ident = 7;
  a.Nom = QStringLiteral("A");
  b.Ident = 8;
  b.Nom = QStringLiteral("B");
  ASSERT_EQ(LireNTET(s, "RSP", essai::BlocEnregistrementsEssai(std::vector{a, b})), QStringList());
  s.Authentifiants->Refuser = true;
  Ptr<IResultat> erreur;
  s.NetBase->Convertisseurs()->TraiterPostTable(&TXiAuthentifiant::Class(), erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  EXPECT_EQ(messages.filter(QStringLiteral("refusé")).size(), 2) << messages.join(u'\n').toStdString();
}

// --- whole older files -----------------------------------------------------------------------------

// A planning base file of the earlier format of data version AVersion with
// one student (its layout of that version), one guardian and their link,
// written byte by byte; texts in Windows-1252.
QByteArray FichierElevesNTET(const TypeVersion& AVersion) {
  const bool avant11 = AVersion < TypeVersion{11, 0, 0};
  const bool avant10 = AVersion < TypeVersion{10, 0, 0};
  const QByteArray vide = QByteArray::fromHex("00000000");
  essai::TOctetsAncienFormatKS eleves;
  eleves.Entier(5).Entier(1).Entier(MarqueurArticleEcrit).Entier(5);
  if (avant11) eleves.Texte("");                        // login
  eleves.Texte("E5");                                   // Identifiant
  if (avant11) eleves.Texte("");                        // CAS
  eleves.Entier(0).Texte("L\xE9o").Texte("").Texte("");  // civility, names
  for (int i = 0; i < 8; ++i) eleves.o.append(vide);     // address
  eleves.Texte("").Texte("+33").Texte("6").Texte("");   // telephones, national number
  eleves.o.append(QByteArray(8, '\0')).append(vide).append(vide).append(char(1));  // birth, female
  eleves.o.append(char(0)).append(vide).append(vide);                              // year
  eleves.Texte("").o.append(char(1));                                              // e-mail, published
  if (avant11) eleves.Texte("pw");                                                 // password
  eleves.Entier(0).o.append(char(0)).append(char(1));                              // owner, SMS, mailings
  if (!avant11) eleves.Entier(0);                                                  // photo

  essai::TOctetsAncienFormatKS responsables;
  responsables.Entier(6).Entier(1).Entier(MarqueurArticleEcrit).Entier(6).Texte("Martin").Texte("");
  for (int i = 0; i < 8; ++i) responsables.o.append(vide);
  responsables.Texte("");
  if (avant10) responsables.o.append(char(1));
  responsables.Entier(0).Entier(0).Texte("").o.append(char(0));
  responsables.Texte("").Texte("").Texte("").o.append(char(1)).append(char(0));
  responsables.Entier(0);

  essai::TOctetsAncienFormatKS liens;
  liens.Entier(3).Entier(1).Entier(MarqueurArticleEcrit).Entier(3).Entier(5).Entier(6).Entier(1).Entier(0);
  liens.o.append(char(1)).append(char(0));

  essai::TOctetsAncienFormatKS f;
  f.Mot(3342).o.append(char(1)).append(char(3));
  f.Entier(4).Entier(4);
  for (int i = 0; i < 4; ++i) f.Entier(i < int(AVersion.Numeros.size()) ? AVersion.Numeros[std::size_t(i)] : 0);
  f.Entier(5).Entier(0x10);
  const QByteArray identifiant("{2F6B9A10-3C4D-4E5F-8A7B-6C5D4E3F2A19}");
  f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
  f.Texte("PARAM").Entier(0);
  f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
  f.Donnee("ELEVE", "TNetEleve", eleves.o);
  f.Donnee("RSP", "TNetResponsable", responsables.o);
  f.Donnee("REB", "TNetRelationEleveResponsable", liens.o);
  f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
  return f.o;
}

// Files of 9.x, 10.x and 11.x read by the product's reader: the student
// (its name in Windows-1252, its calling code normalised), the guardian
// and their link, whatever the layout; the guardian's login; below 11.0.0
// the student's login.
TEST(NetTableKS_Eleve, FichiersAnciensLusEntiers) {
  QTemporaryDir dossier;
  const TypeVersion versions[] = {{9, 5, 0, 0}, {10, 5, 0, 0}, {11, 0, 0, 0}};
  for (const TypeVersion& version : versions) {
    SCOPED_TRACE(version.Numeros[0]);
    const QString chemin = dossier.filePath(QStringLiteral("%1.kal").arg(version.Numeros[0]));
    {
      QFile f(chemin);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(FichierElevesNTET(version));
    }
    test::TChiffreurValeursEssai chiffreur;
    essai::TStandNetBaseKS stand(true, TypeVersion{12, 0, 0, 1});
    TListeProxiesServicesInvocables proxies;
    stand.Base->SetListeProxies(&proxies);
    const Ptr<essai::TServiceAuthentifiantEssai> authentifiants =
        Nouveau<essai::TServiceAuthentifiantEssai>(stand.Base->XiAuthentifiant());
    essai::InstallerServiceEssai<IServiceAuthentifiant>(proxies, authentifiants.get());
    Ptr<IResultat> erreur;
    try {
      stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
    } catch (EResultat& e) {
      stand.Base->SetListeProxies(nullptr);
      FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
    }
    ASSERT_TRUE(stand.NetBase->EstChargee());
    TXiEleve* eleves = stand.Base->XiEleve();
    const uint32_t eleve = eleves->NumeroDepuisIdent(5);
    ASSERT_NE(eleve, 0u);
    EXPECT_EQ(eleves->Lire(eleve).Nom, QStringLiteral("Léo"));
    EXPECT_EQ(eleves->Lire(eleve).Identifiant, "E5");
    EXPECT_EQ(eleves->Lire(eleve).Telephone.Portable.Indicatif, "33");
    EXPECT_TRUE(bool(eleves->Lire(eleve).InfoNaissance.Sexe));
    const uint32_t responsable = stand.Base->XiResponsable()->NumeroDepuisIdent(6);
    ASSERT_NE(responsable, 0u);
    EXPECT_EQ(stand.Base->XiResponsable()->Lire(responsable).Nom, "Martin");
    TXiRelationEleveResponsable* liens = stand.Base->XiRelationEleveResponsable();
    ASSERT_EQ(liens->NombreArticles(), 1);
    const TypeRelationEleveResponsable l = liens->Lire(essai::PremierNumeroEssai(liens));
    EXPECT_EQ(l.NumeroEleve, eleve);
    EXPECT_EQ(l.NumeroResponsable, responsable);
    EXPECT_EQ(l.Niveau, 1u);
    // The guardian's login, although the file has no authenticators' table
    // to wait for; below 11.0.0 the student's login too, read from its row.
    QStringList logins;
    for (const auto& appel : authentifiants->Appels) {
      logins << appel.Login;
      if (appel.Login == QStringLiteral("Léo")) EXPECT_EQ(appel.MotDePasse, "pw");
      if (appel.Login == QStringLiteral("Martin")) {
        EXPECT_EQ(appel.Connexion, TypeGenreConnexion::GConnex_Responsable);
        EXPECT_EQ(appel.Individu, responsable);
      }
    }
    logins.sort();
    const QStringList attendus = version < TypeVersion{11, 0, 0}
                                     ? QStringList{QStringLiteral("Léo"), QStringLiteral("Martin")}
                                     : QStringList{QStringLiteral("Martin")};
    EXPECT_EQ(logins, attendus);
    stand.NetBase.reset();
    stand.Base->SetListeProxies(nullptr);
  }
}

// --- SQL ---------------------------------------------------------------------------------------------

QString DeclarationNTET(TNetXi* ADescripteur) {
  return essai::DeclarationTableSQLEssai(
      ADescripteur, {"TXiCivilite", "TXiAssurance", "TXiMutuelle", "TXiMotifCotisation", "TXiLieu", "TXiPays",
                     "TXiProvince", "TXiModaliteAdmission", "TXiCopieUtilisateur", "TXiFichierExterne",
                     "TXiSituation", "TXiProfession", "TXiEleve", "TXiResponsable", "TXiLienParente",
                     "TXiRessource"});
}

TEST(NetTableKS_Eleve, DeclarationsSQL) {
  TStandEleves s({12, 0, 1, 0});
  EXPECT_EQ(DeclarationNTET(s.Descripteur("ELEVE")),
            "TABLE KAL_ETUDIANT\n"
            "IDENT INTEGER NOT NULL\nIDENTIFIANT VARCHAR (80)\nIDENTCIVILITE INTEGER\nNOM VARCHAR (30) NOT NULL\n"
            "NOMJF VARCHAR (30)\nPRENOM VARCHAR (25)\nADRESSE1 VARCHAR (60)\nADRESSE2 VARCHAR (60)\n"
            "ADRESSE3 VARCHAR (60)\nADRESSE4 VARCHAR (60)\nCODEPOSTAL VARCHAR (8)\nIDENTLIEU INTEGER\n"
            "IDENTPAYS INTEGER\nIDENTPROVINCE INTEGER\nTELEPHONEFIXE VARCHAR (20)\n"
            "TELEPHONEPORTABLEINDICATIF VARCHAR (20)\nTELEPHONEPORTABLENUMERO VARCHAR (20)\n"
            "NUMERONATIONAL VARCHAR (16)\nNUMEROSECURITES VARCHAR (50)\nCLESECURITES VARCHAR (2)\n"
            "COMMENTAIRE VARCHAR (250)\nCOTISATION VARCHAR (10)\nNUMEROCONTRAT VARCHAR (50)\n"
            "IDENTASSURANCE INTEGER\nIDENTMUTUELLE INTEGER\nIDENTMOTIFCOTISATION INTEGER\n"
            "NAISSANCEDATE DATETIME\nNAISSANCEIDENTLIEU INTEGER\nNAISSANCEIDENTPAYS INTEGER\n"
            "NAISSANCESEXE VARCHAR (10)\nREDOUBLANT VARCHAR (3)\nCURSUS VARCHAR (60)\n"
            "IDENTMODALITEADMISSION INTEGER\nEMAIL VARCHAR (100)\nESTPUBLIE VARCHAR (3)\n"
            "AVECRECEPTIONSMS VARCHAR (3)\nDESTENVOIINFO VARCHAR (3)\nIDENTPROPRIETAIRE INTEGER\n"
            "IDENTPHOTO INTEGER\n"
            "PK PK_KAL_ETUDIANT (IDENT)\n"
            "INDEX IX_KAL_ETUDIANT UNIQUE (NOM, PRENOM, NAISSANCEDATE)\n"
            "FK FK_ETUDIANTCIVILITE (IDENTCIVILITE) T_Civilite\n"
            "FK FK_ETUDIANTASSURANCE (IDENTASSURANCE) T_Assurance\n"
            "FK FK_ETUDIANTMUTUELLE (IDENTMUTUELLE) T_Mutuelle\n"
            "FK FK_ETUDIANTMOTIFCOTISATION (IDENTMOTIFCOTISATION) T_MotifCotisation\n"
            "FK FK_ETUDIANTLIEU (IDENTLIEU) T_Lieu\n"
            "FK FK_ETUDIANTPAYS (IDENTPAYS) T_Pays\n"
            "FK FK_ETUDIANTPROVINCE (IDENTPROVINCE) T_Province\n"
            "FK FK_ETUDIANTNAISSANCELIEU (NAISSANCEIDENTLIEU) T_Lieu\n"
            "FK FK_ETUDIANTNAISSANCEPAYS (NAISSANCEIDENTPAYS) T_Pays\n"
            "FK FK_ETUDIANTMODALITEADMISSION (IDENTMODALITEADMISSION) T_ModaliteAdmission\n"
            "FK FK_ETUDIANTPROPRIETAIRE (IDENTPROPRIETAIRE) T_CopieUtilisateur\n"
            "FK FK_ETUDIANTPHOTO (IDENTPHOTO) T_FichierExterne");
  EXPECT_EQ(DeclarationNTET(s.Descripteur("RSP")),
            "TABLE KAL_RESPONSABLE\n"
            "IDENT INTEGER NOT NULL\nNOM VARCHAR (50) NOT NULL\nPRENOMS VARCHAR (30) NOT NULL\n"
            "IDENTCIVILITE INTEGER\nIDENTSITUATION INTEGER\nIDENTPROFESSION INTEGER\nADRESSE1 VARCHAR (60)\n"
            "ADRESSE2 VARCHAR (60)\nADRESSE3 VARCHAR (60)\nADRESSE4 VARCHAR (60)\nCODEPOSTAL VARCHAR (8)\n"
            "IDENTLIEU INTEGER\nIDENTPAYS INTEGER\nIDENTPROVINCE INTEGER\nEMAIL VARCHAR (100)\n"
            "TELEPHONEFIXE VARCHAR (20)\nTELEPHONEPORTABLEINDICATIF VARCHAR (20)\n"
            "TELEPHONEPORTABLENUMERO VARCHAR (20)\nTELEPHONEBUREAU VARCHAR (20)\nSMSAUTORISE VARCHAR (3)\n"
            "DESTINATAIREENVOIINFO VARCHAR (3)\n"
            "PK PK_KAL_RESPONSABLE (IDENT)\n"
            "INDEX IX_KAL_RESPONSABLE UNIQUE (NOM, PRENOMS, ADRESSE1, IDENTCIVILITE)\n"
            "FK FK_RESPONSABLECIVILITE (IDENTCIVILITE) T_Civilite\n"
            "FK FK_RESPONSABLESITUATION (IDENTSITUATION) T_Situation\n"
            "FK FK_RESPONSABLEPROFESSION (IDENTPROFESSION) T_Profession\n"
            "FK FK_RESPONSABLELIEU (IDENTLIEU) T_Lieu\n"
            "FK FK_RESPONSABLEPAYS (IDENTPAYS) T_Pays\n"
            "FK FK_RESPONSABLEPROVINCE (IDENTPROVINCE) T_Province");
  EXPECT_EQ(DeclarationNTET(s.Descripteur("REB")),
            "TABLE KAL_REL_ETUDIANTRESPONSABLE\n"
            "IDENT INTEGER NOT NULL\nNIVEAU INTEGER NOT NULL\nIDENTETUDIANT INTEGER\nIDENTRESPONSABLE INTEGER\n"
            "IDENTLIENPARENTE INTEGER\n"
            "PK PK_KAL_RELETUDIANTRESPONSABLE (IDENT)\n"
            "INDEX IX_KAL_RELETUDIANTRESP UNIQUE (IDENTETUDIANT, IDENTRESPONSABLE)\n"
            "INDEX IX_KAL_RELETUDIANTNIVEAU UNIQUE (IDENTETUDIANT, NIVEAU)\n"
            "FK FK_RELETUDIANTRESPETUDIANT (IDENTETUDIANT) T_Eleve\n"
            "FK FK_RELETUDIANTRESPRESPONSABLE (IDENTRESPONSABLE) T_Responsable\n"
            "FK FK_RELETUDIANTRESPLIENPARENTE (IDENTLIENPARENTE) T_LienParente");
  EXPECT_EQ(DeclarationNTET(s.Descripteur("RelationRessourceEleve")),
            "TABLE KAL_REL_RESSOURCEELEVE\n"
            "IDENT INTEGER NOT NULL\nGENRERESSOURCE VARCHAR (50)\nIDENTRESSOURCE INTEGER NOT NULL\n"
            "IDENTELEVE INTEGER NOT NULL\nDATEENTREE DATETIME\nDATESORTIE DATETIME\n"
            "PK PK_KAL_REL_RESSOURCEELEVE (IDENT)\n"
            "INDEX IX_KAL_REL_RESSOURCEELEVE (GENRERESSOURCE, IDENTRESSOURCE, IDENTELEVE)\n"
            "FK FK_REL_RESSOURCEELEVERESS (IDENTRESSOURCE) T_Ressource\n"
            "FK FK_REL_RESSOURCEELEVEETUD (IDENTELEVE) T_Eleve");
  EXPECT_EQ(DeclarationNTET(s.Descripteur("ELEVEHISTORIQUE")), "non exportée");
  EXPECT_EQ(DeclarationNTET(s.Descripteur("RELATIONHISTORIQUERESSOURCEELEVE")), "non exportée");
}

// The values as the export fills them: the contribution's texts (empty,
// "Oui", "Non"), the sex as "Feminin" or "Masculin", Booleans "oui"/"non",
// a membership's genre by name.
TEST(NetTableKS_Eleve, ValeursSQL) {
  TStandEleves s({12, 0, 1, 0});
  AjouterBrutEssai(s.B().XiEleve(), 7, [&s](TypeEleve& r) { r = EleveNTET(s); });
  AjouterBrutEssai(s.B().XiEleve(), 8, [&s](TypeEleve& r) {
    r = EleveNTET(s);
    r.Nom = QStringLiteral("B");
    r.Cotisation = TypeCotisation::TC_Oui;
    r.InfoNaissance.Sexe = false;
  });
  AjouterBrutEssai(s.B().XiEleve(), 9, [&s](TypeEleve& r) {
    r = EleveNTET(s);
    r.Nom = QStringLiteral("C");
    r.Cotisation = TypeCotisation::TC_Sans;
  });
  TStructureChampDate date(QStringLiteral("D"));
  date.SetValeur(1.0);
  const QString debut = QStringLiteral("'E1', 3, '%1', '', 'Ana', 'r', '', '', '', '75', 8, 9, 10, '', '33', '6', "
                                       "'N', 'S', 'K', '', ");
  const QString fin = QStringLiteral(", '', 4, 5, 6, %1, 8, 9, '%2', 'oui', '', 11, '', 'oui', 'non', 'oui', 12, 13");
  const QStringList lignes = essai::LignesSQL(s.Descripteur("ELEVE"));
  ASSERT_EQ(lignes.size(), 3);
  EXPECT_EQ(lignes[0], QStringLiteral("7, ") + debut.arg("Le Roy") + "'Non'" + fin.arg(date.GetValeur(), "Feminin"));
  EXPECT_EQ(lignes[1], QStringLiteral("8, ") + debut.arg("B") + "'Oui'" + fin.arg(date.GetValeur(), "Masculin"));
  EXPECT_EQ(lignes[2], QStringLiteral("9, ") + debut.arg("C") + "''" + fin.arg(date.GetValeur(), "Feminin"));

  const uint32_t eleve = NumeroNTET(s.B().XiEleve(), 7);
  AjouterBrutEssai(s.B().XiRelationRessourceEleve(), 1, [&](TypeRelationRessourceEleve& r) {
    r.GenreRessource = TypeGenreRessource::Classe;
    r.NumeroRessource = s.Classe;
    r.NumeroEleve = eleve;
    r.DateEntree = 1.0;
    r.DateSortie = 1.0;
  });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("RelationRessourceEleve")),
            QStringList{QStringLiteral("1, 'Classe', 22, 7, %1, %1").arg(date.GetValeur())});
}

}  // namespace eleve_stocke_test
}  // namespace ks
