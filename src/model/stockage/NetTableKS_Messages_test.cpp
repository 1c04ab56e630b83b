// The stored letter, mail and SMS templates and sent items: the bytes of
// each current and older layout (written by hand from the field tables)
// read through the descriptors and written back, the people found by their
// kind, the older sent letters, the accent repair of older mail templates,
// the predefined letter and SMS templates, the SQL declarations and values.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_LettreType.h"
#include "model/interfaces/ServiceKS_SMSType.h"
#include "model/stockage/NetTableKS_LettreType.h"
#include "model/stockage/NetTableKS_SMSType.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace messages_stockes_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;
using essai::PremierNumeroEssai;

// A base at a data version, the five tables empty, with these rows:
// teacher 22, student 33, guardian 44, staff 55, letterhead 5, external
// file 9, letter template 11, SMS template 12; with the letter and SMS
// templates' services.
struct TStandMessages : essai::TStandStockage {
  Ptr<essai::TServiceLettreTypeEssai> Lettres;
  Ptr<essai::TServiceSMSTypeEssai> SMS;
  uint32_t Enseignant22 = 0, Eleve33 = 0, Responsable44 = 0, Personnel55 = 0, Entete5 = 0, Fichier9 = 0,
           LettreType11 = 0, SMSType12 = 0;

  explicit TStandMessages(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiLettreEnvoyee(), b.XiSMSEnvoye(), b.XiLettreType(), b.XiSMSType(), b.XiMailType()})
      t->Vider();
    Enseignant22 = AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Professeur;
      r.Nom = QStringLiteral("E");
    });
    Eleve33 = AjouterBrutEssai(b.XiEleve(), 33, [](TypeEleve& r) { r.Nom = QStringLiteral("L"); });
    Responsable44 = AjouterBrutEssai(b.XiResponsable(), 44, [](TypeResponsable& r) { r.Nom = QStringLiteral("R"); });
    Personnel55 = AjouterBrutEssai(b.XiPersonnel(), 55, [](TypePersonnel& r) { r.Nom = QStringLiteral("P"); });
    Entete5 = AjouterBrutEssai(b.XiEntete(), 5, [](TypeEntete& r) { r.Libelle = QStringLiteral("E"); });
    Fichier9 = AjouterBrutEssai(b.XiFichierExterne(), 9, [](TypeFichierExterne& r) {
      r.Genre = 3;
      r.CheminRelatif = QStringLiteral("envoi.cou");
    });
    LettreType11 = AjouterBrutEssai(b.XiLettreType(), 11, [&](TypeLettreType& r) {
      r.Libelle = QStringLiteral("Lettre");
      r.NumeroFichierExterne = Fichier9;
    });
    SMSType12 = AjouterBrutEssai(b.XiSMSType(), 12, [](TypeSMSType& r) { r.Libelle = QStringLiteral("SMS"); });
    Lettres = Nouveau<essai::TServiceLettreTypeEssai>(&b);
    SMS = Nouveau<essai::TServiceSMSTypeEssai>(b.XiSMSType());
    essai::InstallerServiceEssai<IServiceLettreType>(Proxies, static_cast<IServiceLettreType*>(Lettres.get()));
    essai::InstallerServiceEssai<IServiceLettreTypeCP>(Proxies, static_cast<IServiceLettreTypeCP*>(Lettres.get()));
    essai::InstallerServiceEssai<IServiceSMSType>(Proxies, SMS.get());
  }
  TBaseXiKS& B() const { return *Base.Base; }
  // The row of ident AIdent of ATable.
  template <class X>
  auto Ligne(X* ATable, uint32_t AIdent) const {
    for (uint32_t n : ATable->Numeros())
      if (ATable->Lire(n).Ident == AIdent) return ATable->Lire(n);
    return std::remove_cvref_t<decltype(ATable->Lire(0))>{};
  }
};

const QString cUneLigneNTMT = QStringLiteral("07000000 01000000 41725469 ");

// A text as stored: its byte count on 4 bytes, then its UTF-8 bytes, in hexadecimal.
QString TexteNTMT(const QString& ATexte) {
  const QByteArray octets = ATexte.toUtf8();
  const uint32_t n = uint32_t(octets.size());
  const char taille[4] = {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char(n >> 24)};
  return QString::fromLatin1(QByteArray(taille, 4).toHex() + octets.toHex()) + u' ';
}

// Letter template 7: origin 3, "L", category 2, follow-up 11, delay 10,
// file 9, 45000.0, for guardians (2) about students (1), proposed, for the
// planning's users (bit 4), visible to students, file present, letterhead 5.
const char* const cLettreTypeNTMT =
    "07000000 03000000 01000000 4C 02000000 0B000000 0A000000 09000000 0000000000F9E540 02000000 01000000 01 10 "
    "01000000 01";
// Sent letter 7: to staff 55 "D", about student 33 "C" (no class), category
// 2, 45000.0, file 9, template "L" 11, sent by the planning (4), letterhead
// 5, by letter and e-mail.
const char* const cLettreEnvoyeeNTMT =
    "07000000 03000000 01000000 44 37000000 01000000 01000000 43 00000000 21000000 02000000 0000000000F9E540 "
    "09000000 01000000 4C 0B000000 04";

// --- current layouts: the bytes, read and written back -------------------------------------

TEST(NetTableKS_Messages, OctetsLusEtRecrits) {
  const std::pair<const char*, QString> cas[] = {
      {"LETTRETYPE", QString::fromLatin1(cLettreTypeNTMT) + " 05000000"},
      {"LETTREENVOYEE", QString::fromLatin1(cLettreEnvoyeeNTMT) + " 05000000 03"},
      // Ident, origin 0, for students (1), category 1, "S", "T", proposed, the planning's, visible to students
      {"SMSTYPE", "07000000 00000000 01000000 01000000 01000000 53 01000000 54 01 10 01000000"},
      // Ident, "V1", 45000.0, about student 33, to guardian 44 "06", template 12, status 0, cost 1.5, by the planning
      {"SMSENVOYE",
       "07000000 02000000 5631 0000000000F9E540 01000000 00000000 00000000 21000000 02000000 00000000 02000000 3036 "
       "2C000000 00000000 0C000000 00000000 00000000 00000000 000000000000F83F 04 00"},
      // Ident, origin 0, category 2, "M", "O", "T", the planning's, no visibility
      {"MAILTYPE", "07000000 00000000 02000000 01000000 4D 01000000 4F 01000000 54 10 00000000"},
  };
  for (const auto& [table, octets] : cas) {
    SCOPED_TRACE(table);
    TStandMessages s({12, 0, 1, 0});
    // The stand's own template rows are not part of the block.
    s.Descripteur(table)->Table()->Vider();
    const QString bloc = cUneLigneNTMT + octets;
    EXPECT_EQ(LireBlocEssai(s, table, bloc), "");
    if (QByteArray(table) == "SMSTYPE")  // the base read gains its connection templates after the row
      EXPECT_TRUE(EcrireBlocEssai(s, table).startsWith(HexaEssai(QStringLiteral("41725469 ") + octets).prepend(
          HexaEssai(QStringLiteral("0A000000 04000000")))));
    else
      EXPECT_EQ(EcrireBlocEssai(s, table), HexaEssai(bloc));
  }
}

// The people of sent letters and SMS are found in the table of their kind;
// an unknown one reads as none with an error; a kind beyond the six names none.
TEST(NetTableKS_Messages, PersonnesParLeurGenre) {
  TStandMessages s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "LETTREENVOYEE", cUneLigneNTMT + cLettreEnvoyeeNTMT + " 05000000 03"), "");
  TypeLettreEnvoyee l = s.Ligne(s.B().XiLettreEnvoyee(), 7);
  EXPECT_EQ(l.NumeroDestinataire, s.Personnel55);
  EXPECT_EQ(l.NumeroCible, s.Eleve33);
  EXPECT_EQ(l.NumeroEntete, s.Entete5);
  EXPECT_EQ(l.NumeroLettreType, s.LettreType11);
  // A teacher, and a guardian of an SMS.
  TStandMessages t({12, 0, 1, 0});
  QString bloc = cUneLigneNTMT + cLettreEnvoyeeNTMT + " 05000000 03";
  bloc.replace(QStringLiteral("07000000 03000000 01000000 44 37000000"),
               QStringLiteral("07000000 00000000 01000000 44 16000000"));
  ASSERT_EQ(LireBlocEssai(t, "LETTREENVOYEE", bloc), "");
  EXPECT_EQ(t.Ligne(t.B().XiLettreEnvoyee(), 7).NumeroDestinataire, t.Enseignant22);
  // An unknown staff member: none, and the error.
  TStandMessages u({12, 0, 1, 0});
  bloc = cUneLigneNTMT + cLettreEnvoyeeNTMT + " 05000000 03";
  bloc.replace(QStringLiteral("44 37000000"), QStringLiteral("44 63000000"));
  EXPECT_TRUE(LireBlocEssai(u, "LETTREENVOYEE", bloc).contains(QStringLiteral("IDENT = 99")));
  EXPECT_EQ(u.Ligne(u.B().XiLettreEnvoyee(), 7).NumeroDestinataire, 0u);
  // A kind 9: no table, no error, none.
  TStandMessages v({12, 0, 1, 0});
  bloc = cUneLigneNTMT + cLettreEnvoyeeNTMT + " 05000000 03";
  bloc.replace(QStringLiteral("07000000 03000000 01000000 44 37000000"),
               QStringLiteral("07000000 09000000 01000000 44 37000000"));
  EXPECT_EQ(LireBlocEssai(v, "LETTREENVOYEE", bloc), "");
  EXPECT_EQ(v.Ligne(v.B().XiLettreEnvoyee(), 7).NumeroDestinataire, 0u);
  // A letter template's file is required: 0 reads with an error.
  TStandMessages w({12, 0, 1, 0});
  bloc = cUneLigneNTMT + cLettreTypeNTMT + " 05000000";
  bloc.replace(QStringLiteral("0A000000 09000000"), QStringLiteral("0A000000 00000000"));
  EXPECT_FALSE(LireBlocEssai(w, "LETTRETYPE", bloc).isEmpty());
}

// --- older layouts ------------------------------------------------------------------------

// A 9.x letter template has no letterhead; every template reads as extracted.
// A 9.x sent letter names only teachers, students and guardians (required):
// its staff recipient keeps no number; no letterhead; sent by letter.
TEST(NetTableKS_Messages, AnciennesLettres) {
  TStandMessages s({9, 0, 0, 0});
  EXPECT_EQ(s.Descripteur("LETTRETYPE")->ClassName(), "TNetLettreTypeAvant10_0_0");
  EXPECT_EQ(s.Descripteur("LETTREENVOYEE")->ClassName(), "TNetLettreEnvoyeeAvant10_0_0");
  EXPECT_EQ(s.Descripteur("MAILTYPE")->ClassName(), "TNetMailTypeAvant12_0_0");
  ASSERT_EQ(LireBlocEssai(s, "LETTRETYPE", cUneLigneNTMT + cLettreTypeNTMT), "");
  const TypeLettreType t = s.Ligne(s.B().XiLettreType(), 7);
  EXPECT_EQ(t.NumeroEntete, 0u);
  EXPECT_TRUE(t.EstExtrait);
  EXPECT_EQ(t._OptionsVisibilite, 1u);
  EXPECT_EQ(t.NumeroFichierExterne, s.Fichier9);
  ASSERT_EQ(LireBlocEssai(s, "LETTREENVOYEE", cUneLigneNTMT + cLettreEnvoyeeNTMT), "");
  const TypeLettreEnvoyee l = s.Ligne(s.B().XiLettreEnvoyee(), 7);
  EXPECT_EQ(l.NumeroDestinataire, 0u);
  EXPECT_EQ(l.NumeroCible, s.Eleve33);
  EXPECT_EQ(l.NumeroEntete, 0u);
  EXPECT_TRUE(l.Media.Contient(TypeMediaMessage::MLE_Lettre));
  EXPECT_FALSE(l.Media.Contient(TypeMediaMessage::MLE_Courriel));
  // A required student that is 0 gives an error.
  TStandMessages z({9, 0, 0, 0});
  QString bloc = cUneLigneNTMT + cLettreEnvoyeeNTMT;
  bloc.replace(QStringLiteral("43 00000000 21000000"), QStringLiteral("43 00000000 00000000"));
  EXPECT_FALSE(LireBlocEssai(z, "LETTREENVOYEE", bloc).isEmpty());
  TStandMessages courant({10, 0, 0, 0});
  EXPECT_EQ(courant.Descripteur("LETTRETYPE")->ClassName(), "TNetLettreType");
  EXPECT_EQ(courant.Descripteur("MAILTYPE")->ClassName(), "TNetMailTypeAvant12_0_0");
}

// Mail templates of files below 12 lose the accents of their tags, in the
// subject and the text, case counting; current files keep them.
TEST(NetTableKS_Messages, BalisesAccentueesDesAnciensMails) {
  EXPECT_EQ(
      RemplacerBalisesAccentueesKS(QString::fromUtf8("«Matière» «Période» «LibelléLong» «Durée» «Créneau» «matière»")),
      QString::fromUtf8("«Matiere» «Periode» «LibelleLong» «Duree» «Creneau» «matière»"));
  const QString objet = QString::fromUtf8("Cours de «Matière»");
  const QString texte = QString::fromUtf8("Le «Créneau» de la «Période»");
  const QString bloc =
      cUneLigneNTMT + "07000000 00000000 02000000 01000000 4D " + TexteNTMT(objet) + TexteNTMT(texte) + "10 00000000";
  TStandMessages ancien({11, 5, 0, 0});
  ASSERT_EQ(LireBlocEssai(ancien, "MAILTYPE", bloc), "");
  const TypeMailType m = ancien.Ligne(ancien.B().XiMailType(), 7);
  EXPECT_EQ(m.Objet, QString::fromUtf8("Cours de «Matiere»"));
  EXPECT_EQ(m.Texte, QString::fromUtf8("Le «Creneau» de la «Periode»"));
  TStandMessages courant({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(courant, "MAILTYPE", bloc), "");
  EXPECT_EQ(courant.Ligne(courant.B().XiMailType(), 7).Texte, texte);
}

// --- predefined letter templates -------------------------------------------------------

// The external files' folders of a stand over ADossier.
void ConfigurerFichiersNTMT(TStandMessages& AStand, const QString& ADossier) {
  TXiFichierExterne* fichiers = AStand.B().XiFichierExterne();
  fichiers->SetInstanciateurConfiguration(
      Nouveau<TInstanciateurConfigurationFichierExterneKS>(AStand.Base.Base.get(),
                                                           ADossier + QStringLiteral("/Programme")));
  fichiers->InitialiserConfiguration(ADossier + QStringLiteral("/planning.kal"));
}

void EcrireNTMT(const QString& ADossier, const QString& ANom, const QByteArray& AContenu) {
  QDir().mkpath(ADossier);
  QFile f(QDir(ADossier).filePath(ANom));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AContenu);
}

// With the eleven files among the program's originals (one also in the
// letter templates' folder, which wins), a base gets eleven templates,
// dated by the clock, all predefined; a parents' "Mot de passe" already
// there is kept, whatever its origin. A read base creates none.
TEST(NetTableKS_Messages, LettresTypesPredefinies) {
  QTemporaryDir dossier;
  TStandMessages s({12, 0, 1, 0});
  ConfigurerFichiersNTMT(s, dossier.path());
  TXiLettreType* table = s.B().XiLettreType();
  for (const TLettreTypePredefinie& p : cLettresTypesPredefinies)
    EcrireNTMT(table->RepertoireLettresTypesOriginales(), QString::fromLatin1(p.Fichier),
               QByteArray("original ") + p.Fichier);
  EcrireNTMT(table->RepertoireLettresTypes(), QStringLiteral("ETU_RELEVEABS.COU"), "local");
  s.B().CreerArticlesInitiaux(&TXiLettreType::Class(), true);
  EXPECT_EQ(table->NombreArticles(), 1);  // read: nothing created
  EXPECT_TRUE(s.Lettres->Appels.isEmpty());

  const uint32_t parents = AjouterBrutEssai(table, 20, [&](TypeLettreType& r) {
    r.Libelle = QStringLiteral("Mot de passe");
    r._GenreDestinataire = GenreIndividuEnEntier(TypeGenreIndividu::GI_Parent);
    r._OrigineCreation = 0;
    r.NumeroFichierExterne = s.Fichier9;
  });
  s.B().CreerArticlesInitiaux(&TXiLettreType::Class(), false);
  EXPECT_EQ(table->NombreArticles(), 12);  // 11 and template 11
  EXPECT_EQ(s.Lettres->Appels.filter(QStringLiteral("Creer ")).size(), 10);
  // The parents' template's file (of another kind, not on disk) is attached again.
  EXPECT_TRUE(s.Lettres->Appels.contains(QStringLiteral("Fichier %1").arg(parents)));
  EXPECT_EQ(s.Lettres->Appels.front(), QStringLiteral("Creer ENS_MOTDEPASSE.COU 1 Mot de passe"));
  EXPECT_FALSE(s.Lettres->Appels.contains(QStringLiteral("Creer PAR_MOTDEPASSE.COU 11 Mot de passe")));
  EXPECT_EQ(table->LettresTypesProtegees().Count(), 11);
  EXPECT_TRUE(table->LettresTypesProtegees().Contains(parents));
  EXPECT_FALSE(table->LettresTypesProtegees().Contains(s.LettreType11));
  const TDateTime maintenant = Now();
  QStringList releves;
  for (uint32_t n : table->Numeros()) {
    const TypeLettreType& r = table->Lire(n);
    if (n == parents || n == s.LettreType11) continue;
    EXPECT_EQ(double(r.DateCreation), double(maintenant));
    if (r.Libelle == QString::fromUtf8("Relevé d'absences"))
      releves << QStringLiteral("%1 %2 %3")
                     .arg(r._GenreDestinataire)
                     .arg(r._GenreCible)
                     .arg(QString(s.Lettres->Fichiers.value(n)));
  }
  releves.sort();
  EXPECT_EQ(releves, (QStringList{"1 1 local", "2 1 original PAR_RELEVEABS.COU"}));
}

// A predefined template whose file is gone from disk gets it again at the
// next run; the others, whose files are there, are left alone; without any
// predefined file nothing is created.
TEST(NetTableKS_Messages, FichierPredefiniRattache) {
  QTemporaryDir dossier;
  TStandMessages s({12, 0, 1, 0});
  ConfigurerFichiersNTMT(s, dossier.path());
  TXiLettreType* table = s.B().XiLettreType();
  s.B().CreerArticlesInitiaux(&TXiLettreType::Class(), false);
  EXPECT_EQ(table->NombreArticles(), 1);
  EXPECT_TRUE(s.Lettres->Appels.isEmpty());
  for (const TLettreTypePredefinie& p : cLettresTypesPredefinies)
    EcrireNTMT(table->RepertoireLettresTypesOriginales(), QString::fromLatin1(p.Fichier), p.Fichier);
  s.B().CreerArticlesInitiaux(&TXiLettreType::Class(), false);
  ASSERT_EQ(table->NombreArticles(), 12);
  // Every created file is written to disk but one.
  uint32_t sansFichier = 0;
  for (uint32_t n : table->Numeros()) {
    if (n == s.LettreType11) continue;
    QString chemin;
    s.B().XiFichierExterne()->CheminComplet(table->Lire(n).NumeroFichierExterne, false, chemin);
    ASSERT_FALSE(chemin.isEmpty());
    if (table->Lire(n)._OrigineCreation == 10) {
      sansFichier = n;
      continue;
    }
    EcrireNTMT(QFileInfo(chemin).path(), QFileInfo(chemin).fileName(), "x");
  }
  s.Lettres->Appels.clear();
  s.B().CreerArticlesInitiaux(&TXiLettreType::Class(), false);
  EXPECT_EQ(s.Lettres->Appels, QStringList{QStringLiteral("Fichier %1").arg(sansFichier)});
  EXPECT_EQ(s.Lettres->Fichiers.value(sansFichier), QByteArray("ETU_CONVOCATION_ORAL.COU"));
}

// --- SMS templates -------------------------------------------------------------------------

// A new base gets the three connection templates (predefined) and "Bonne
// rentrée" for teachers; a table that held a row gets no "Bonne rentrée";
// a base being read creates nothing but marks those it finds.
TEST(NetTableKS_Messages, SMSTypesInitiaux) {
  TStandMessages s({12, 0, 1, 0});
  TXiSMSType* table = s.B().XiSMSType();
  table->Vider();
  s.B().CreerArticlesInitiaux(&TXiSMSType::Class(), false);
  EXPECT_EQ(s.SMS->Appels,
            (QStringList{"Creer Connexion des enseignants", QString::fromUtf8("Creer Connexion des étudiants"),
                         "Creer Connexion des personnels", QString::fromUtf8("Creer Bonne rentrée")}));
  ASSERT_EQ(table->NombreArticles(), 4);
  QStringList lignes;
  for (uint32_t n : table->Numeros()) {
    const TypeSMSType& r = table->Lire(n);
    lignes << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                  .arg(r.Libelle)
                  .arg(r._OrigineCreation)
                  .arg(r._GenreDestinataire)
                  .arg(r._Categorie)
                  .arg(r._OptionsVisibilite)
                  .arg(r.Texte)
                  .arg(table->ArticleSupprimable(n) ? "libre" : "protégé");
  }
  EXPECT_EQ(lignes,
            (QStringList{
                QString::fromUtf8("Connexion des enseignants|2|0|0|0|«EspaceNET»\r\nIdentifiant : «IdentNetEns.» "
                                  "Mot de passe : «MotDePasseEns.»|protégé"),
                QString::fromUtf8("Connexion des étudiants|2|1|0|1|«EspaceNET»\r\nIdentifiant : «IdentNetEtu.» "
                                  "Mot de passe : «MotDePasseEtu.»|protégé"),
                QString::fromUtf8("Connexion des personnels|2|3|0|0|Connexion à Kalostrennium\r\nIdentifiant : "
                                  "«IdentifiantPer.» Mot de passe : «MotDePassePer.»|protégé"),
                QString::fromUtf8("Bonne rentrée|1|0|1|0|«CivNomEns. »\r\nJe vous souhaite une bonne rentrée ! |libre"),
            }));
  // Another run creates nothing.
  s.SMS->Appels.clear();
  s.B().CreerArticlesInitiaux(&TXiSMSType::Class(), false);
  EXPECT_TRUE(s.SMS->Appels.isEmpty());

  TStandMessages pleine({12, 0, 1, 0});  // template 12 already there
  pleine.B().CreerArticlesInitiaux(&TXiSMSType::Class(), false);
  EXPECT_EQ(pleine.B().XiSMSType()->NombreArticles(), 4);
  EXPECT_FALSE(pleine.SMS->Appels.contains(QString::fromUtf8("Creer Bonne rentrée")));

  TStandMessages lue({12, 0, 1, 0});
  lue.B().XiSMSType()->Vider();
  lue.B().CreerArticlesInitiaux(&TXiSMSType::Class(), true);
  EXPECT_EQ(lue.B().XiSMSType()->NombreArticles(), 0);
  EXPECT_TRUE(lue.SMS->Appels.isEmpty());
}

// --- SQL -----------------------------------------------------------------------------------

TEST(NetTableKS_Messages, DeclarationsSQL) {
  TStandMessages s({12, 0, 1, 0});
  const std::initializer_list<const char*> classes{"TXiFichierExterne", "TXiEntete", "TXiLettreType", "TXiSMSType"};
  EXPECT_EQ(
      essai::DeclarationTableSQLEssai(s.Descripteur("LETTRETYPE"), classes),
      "TABLE KAL_LETTRETYPE\nIDENT INTEGER NOT NULL\nORIGINECREATION VARCHAR (255)\nLIBELLE VARCHAR (40) NOT NULL\n"
      "CATEGORIE VARCHAR (255)\nIDENTLETTRETYPESUIVANTE INTEGER\nDELAILETTRETYPESUIVANTE INTEGER\n"
      "IDENTFICHIEREXTERNE INTEGER NOT NULL\nDATECREATION DATETIME\nGENREDESTINATAIRE VARCHAR (255) NOT NULL\n"
      "GENRECIBLE VARCHAR (255)\nPROPOSEEPARDEFAUT VARCHAR (3)\nOPTIONSVISIBILITE VARCHAR (255)\n"
      "FICHIERPRESENT VARCHAR (3)\nIDENTENTETE INTEGER\nPK PK_KAL_LETTRETYPE (IDENT)\n"
      "INDEX IX_KAL_LETTRETYPE UNIQUE (LIBELLE, GENREDESTINATAIRE)\n"
      "FK FK_LETTRETYPEFICHIEREXTERNE (IDENTFICHIEREXTERNE) T_FichierExterne\n"
      "FK FK_LETTRETYPEENTETE (IDENTENTETE) T_Entete");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("LETTREENVOYEE"), classes),
            "TABLE KAL_LETTREENVOYEE\nIDENT INTEGER NOT NULL\nGENREDESTINATAIRE VARCHAR (50)\n"
            "NOMDESTINATAIRE VARCHAR (50)\nIDENTDESTINATAIRE INTEGER\nGENRECIBLE VARCHAR (50)\nNOMCIBLE VARCHAR (50)\n"
            "NOMCLASSECIBLE VARCHAR (73)\nIDENTCIBLE INTEGER\nCATEGORIE VARCHAR (50)\nDATEENVOI DATETIME\n"
            "IDENTFICHIEREXTERNE INTEGER NOT NULL\nLIBELLELETTRETYPE VARCHAR (40)\nIDENTLETTRETYPE INTEGER NOT NULL\n"
            "PRODUITENVOYEUR VARCHAR (15)\nIDENTENTETE INTEGER\nMEDIA VARCHAR (50)\nPK PK_KAL_LETTREENVOYEE (IDENT)\n"
            "FK FK_LETTREENVOYEEFICHIEREXT (IDENTFICHIEREXTERNE) T_FichierExterne\n"
            "FK FK_LETTREENVOYEELETTRETYPE (IDENTLETTRETYPE) T_LettreType\n"
            "FK FK_LETTREENVOYEEENTETE (IDENTENTETE) T_Entete");
  EXPECT_EQ(
      essai::DeclarationTableSQLEssai(s.Descripteur("MAILTYPE"), classes),
      "TABLE KAL_MAILTYPE\nIDENT INTEGER NOT NULL\nORIGINECREATION VARCHAR (255)\nLIBELLE VARCHAR (50) NOT NULL\n"
      "CATEGORIE VARCHAR (25) NOT NULL\nOBJET VARCHAR (255)\nTEXTE VARCHAR (4000)\nPRODUITS VARCHAR (25)\n"
      "OPTIONSVISIBILITE VARCHAR (255)\nPK PK_KAL_MAILTYPE (IDENT)\nINDEX IX_KAL_MAILTYPE UNIQUE (CATEGORIE, LIBELLE)");
  EXPECT_EQ(
      essai::DeclarationTableSQLEssai(s.Descripteur("SMSTYPE"), classes),
      "TABLE KAL_SMSTYPE\nIDENT INTEGER NOT NULL\nORIGINECREATION VARCHAR (255)\n"
      "GENREDESTINATAIRE VARCHAR (255) NOT NULL\nCATEGORIE VARCHAR (255) NOT NULL\nLIBELLE VARCHAR (40) NOT NULL\n"
      "TEXTE VARCHAR (160)\nPROPOSEPARDEFAUT VARCHAR (3)\nOPTIONSVISIBILITE VARCHAR (255)\n"
      "PK PK_KAL_SMSTYPE (IDENT)\nINDEX IX_KAL_SMSTYPE UNIQUE (GENREDESTINATAIRE, LIBELLE, CATEGORIE)");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("SMSENVOYE"), classes),
            "TABLE KAL_SMSENVOYE\nIDENT INTEGER NOT NULL\nVMSMID VARCHAR (15) NOT NULL\nDATEENVOI DATETIME\n"
            "GENRECIBLE INTEGER\nNOMCIBLE VARCHAR (50)\nNOMCLASSECIBLE VARCHAR (73)\nIDENTCIBLE INTEGER\n"
            "GENREDESTINATAIRE INTEGER\nNOMDESTINATAIRE VARCHAR (50)\nTELDESTINATAIRE VARCHAR (20)\n"
            "IDENTDESTINATAIRE INTEGER NOT NULL\nLIBELLESMSTYPE VARCHAR (40)\nIDENTSMSTYPE INTEGER NOT NULL\n"
            "TEXTE VARCHAR (160)\nCODESTATUT INTEGER\nERREUR VARCHAR (100)\nCOUT DOUBLE PRECISION\n"
            "ESTEXTRAIT VARCHAR (3)\nPK PK_KAL_SMSENVOYE (IDENT)\nINDEX IX_KAL_SMSENVOYE UNIQUE (VMSMID)\n"
            "FK FK_SMSSMSType (IDENTSMSTYPE) T_SMSType");
}

QString ReelSQLNTMT(double AValeur) {
  TStructureChampDouble champ(QStringLiteral("D"));
  champ.SetValeur(AValeur);
  return champ.GetValeur();
}

// Kinds, categories, origins, visibility, products and media export their
// texts; the kinds of a sent SMS their ordinals.
TEST(NetTableKS_Messages, ValeursSQL) {
  TStandMessages s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "LETTRETYPE", cUneLigneNTMT + cLettreTypeNTMT + " 05000000"), "");
  ASSERT_EQ(LireBlocEssai(s, "LETTREENVOYEE", cUneLigneNTMT + cLettreEnvoyeeNTMT + " 05000000 03"), "");
  ASSERT_EQ(LireBlocEssai(s, "SMSENVOYE",
                          cUneLigneNTMT +
                              "07000000 02000000 5631 0000000000F9E540 01000000 00000000 00000000 21000000 02000000 "
                              "00000000 02000000 3036 2C000000 00000000 0C000000 00000000 00000000 00000000 "
                              "000000000000F83F 04 00"),
            "");
  ASSERT_EQ(LireBlocEssai(s, "SMSTYPE",
                          cUneLigneNTMT + "07000000 01000000 00000000 00000000 01000000 53 00000000 00 00 00000000"),
            "");
  ASSERT_EQ(LireBlocEssai(s, "MAILTYPE",
                          cUneLigneNTMT + "07000000 00000000 03000000 01000000 4D 00000000 00000000 10 01000000"),
            "");
  const QStringList lettres = essai::LignesSQL(s.Descripteur("LETTRETYPE"));
  EXPECT_TRUE(
      lettres.contains(QString::fromUtf8("7, 'Relevé d''absences', 'L', 'Absence', 11, 10, 9, '2023-03-15 00:00:00', "
                                         "'Parent', 'Etudiant', 'oui', 'Etudiants', 'oui', 5")))
      << lettres.join(u'\n').toStdString();
  EXPECT_EQ(
      essai::LignesSQL(s.Descripteur("LETTREENVOYEE")),
      QStringList{QString::fromUtf8("7, 'Personnel', 'D', 55, 'Etudiant', 'C', '', 33, 'Absence', "
                                    "'2023-03-15 00:00:00', 9, 'L', 11, 'KALOSTRENNIUM', 5, 'Courrier et e-mail'")});
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("SMSENVOYE")),
            QStringList{QStringLiteral("7, 'V1', '2023-03-15 00:00:00', 1, '', '', 33, 2, '', '06', 44, '', 12, '', 0, "
                                       "'', %1, 'non'")
                            .arg(ReelSQLNTMT(1.5))});
  const QStringList sms = essai::LignesSQL(s.Descripteur("SMSTYPE"));
  EXPECT_TRUE(sms.contains(QString::fromUtf8("7, 'Bonne rentrée', 'Enseignant', 'Mot de passe', 'S', '', 'non', ''")))
      << sms.join(u'\n').toStdString();
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("MAILTYPE")),
            QStringList{QString::fromUtf8("7, 'Utilisateur', 'M', 'Annulation de cours', '', '', 'KS', 'Etudiants'")});
}

}  // namespace messages_stockes_test
}  // namespace ks
