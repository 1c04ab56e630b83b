// The stored internships, their periods, documents, the benefits in kind and
// the benefits of an internship: the bytes of the current and older layouts
// (written by hand from the field tables), the older internships, the
// required references of the documents and links, the benefits every base
// holds, the SQL declarations and values, and older files of companies,
// masters and internships read whole by the product's reader.
#include "model/stockage/NetTableKS_Stage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/serialisation/Resultat.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/interfaces/ServiceKS_AvantageEnNature.h"
#include "model/stockage/NetTableKS_Entreprise.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace stage_stocke_test {

using essai::TStandStockage;

// A base at a data version with student 5, company 9, master 11, teachers
// 30 and 31, external file 40 and (unless AAvecService is false) the
// benefits' service, whose benefits a read of the benefits' table completes.
struct TStandStage : TStandStockage {
  // Built from the benefits' table of the base class, which is ready by then. It exists even when
  // the constructor doesn't install it, and then its call list simply stays empty.
  Ptr<essai::TServiceAvantageEnNatureEssai> Avantages =
      Nouveau<essai::TServiceAvantageEnNatureEssai>(Base->XiAvantageEnNature());
  // Row numbers in this stand's tables, not Idents: they are what the table records expect in
  // their reference fields, and what a read must turn the stored Idents 5, 9, 11, 30, 31 and 40
  // into.
  uint32_t Eleve, Entreprise, Maitre, Tuteur, Responsable, Fichier;

  // The company has to be added before the master, whose row takes the company's number.
  explicit TStandStage(const TypeVersion& AVersion, bool AAvecService = true) : TStandStockage(AVersion) {
    if (AAvecService) essai::InstallerServiceEssai<IServiceAvantageEnNature>(*this, Avantages.get());
    TBaseXiKS& b = *Base.Base;
    Eleve = essai::AjouterBrutEssai(b.XiEleve(), 5, [](auto& r) { r.Nom = QStringLiteral("E"); });
    Entreprise = essai::AjouterBrutEssai(b.XiEntreprise(), 9, [](TypeEntreprise& r) {
      r.Nom = QStringLiteral("ACME");
      r.Proprietaire = 0;
    });
    Maitre = essai::AjouterBrutEssai(b.XiMaitreDeStage(), 11, [this](TypeMaitreDeStage& r) {
      r.Nom = QStringLiteral("Martin");
      r.NumeroEntreprise = Entreprise;
      r.Proprietaire = 0;
    });
    Tuteur = essai::AjouterBrutEssai(b.XiRessource(), 30, [](auto& r) { r.Nom = QStringLiteral("T"); });
    Responsable = essai::AjouterBrutEssai(b.XiRessource(), 31, [](auto& r) { r.Nom = QStringLiteral("R"); });
    Fichier = essai::AjouterBrutEssai(b.XiFichierExterne(), 40,
                                      [](auto& r) { r.CheminRelatif = QStringLiteral("20\\a.pdf"); });
  }
  TXiStage* Stages() const { return Base->XiStage(); }
  // Finds a row by Ident and returns a copy of its record. ASSERT can't be used in a function that
  // returns a value, so a missing row is reported with EXPECT and an empty record lets the test go
  // on. The cast-free type of that empty record must match what Lire gives, since the return type
  // is deduced.
  template <class X>
  auto Ligne(X* ATable, uint32_t AIdent) const {
    const uint32_t n = ATable->NumeroDepuisIdent(AIdent);
    EXPECT_NE(n, 0u) << "no row " << AIdent;
    return n ? ATable->Lire(n) : std::remove_cvref_t<decltype(ATable->Lire(0))>{};
  }
};

// Returns one entry per message. The empty case is handled apart because splitting an empty string
// gives a list of one empty text, which would not equal the empty list the tests compare with.
QStringList LireNTST(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, essai::HexaEssai(AHexa));
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// Internship 20: student 5, company 9, master 11, "Web", tutor 30, teacher
// in charge 31, 1250.5 a month in dollars.
const char* const cStageNTST =
    "14000000 01000000 41725469"
    "14000000 05000000 09000000 0B000000 03000000 576562 1E000000 1F000000 00000000008A9340 01";
// The same in a file below 11.0.2: the first five fields.
const char* const cStageAvant11_0_2NTST =
    "14000000 01000000 41725469"
    "14000000 05000000 09000000 0B000000 03000000 576562";
// Period 21 of internship 20: 2024-01-01 to 2024-02-28.
const char* const cDatesNTST =
    "15000000 01000000 41725469"
    "15000000 14000000 00000000801DE640 00000000C024E640";
// Document 22 of internship 20 in file 40, from "C:\doc.pdf".
const char* const cDocumentNTST =
    "16000000 01000000 41725469"
    "16000000 14000000 28000000 0A000000 433A5C646F632E706466";
// Benefit 23 "Hébergement".
const char* const cAvantageNTST =
    "17000000 01000000 41725469"
    "17000000 0C000000 48C3A962657267656D656E74";
// Link 24: internship 20, benefit 23.
const char* const cRelationNTST =
    "18000000 01000000 41725469"
    "18000000 14000000 17000000";

// Goes full circle: rows added by hand are written and compared with the bytes, the bytes are read
// into a second base, and that base is written again. A field lost or swapped in one direction
// shows up in one of the three steps.
TEST(NetTableKS_Stage, EnregistrementsCourants) {
  TStandStage s({12, 0, 1, 0});
  // 20 is the Ident that goes into the file; the value returned is the row number, which the
  // period, the document and the link below use as their reference.
  const uint32_t stage = essai::AjouterBrutEssai(s.Stages(), 20, [&s](TypeStage& r) {
    r.NumeroEtudiant = s.Eleve;
    r.NumeroEntreprise = s.Entreprise;
    r.NumeroMaitreDeStage = s.Maitre;
    r.Sujet = QStringLiteral("Web");
    r.NumeroEnseignantTuteur = s.Tuteur;
    r.NumeroEnseignantResponsable = s.Responsable;
    // Exact in binary, so it can be compared with EXPECT_EQ: 1250.5 is the double
    // 40938A0000000000, stored low byte first as 00000000008A9340.
    r.RemunerationMensuelle = 1250.5;
    r.Devise = TypeDevise::DCH_Dollar;
  });
  essai::AjouterBrutEssai(s.Base->XiDatesDeStage(), 21, [stage](TypeDatesDeStage& r) {
    r.NumeroStage = stage;
    // Dates are day counts held in a double. 45350 - 45292 = 58 days, that is 31 for January and
    // 27 more, which leads from 1 January to 28 February 2024.
    r.DateDebut = 45292;
    r.DateFin = 45350;
  });
  essai::AjouterBrutEssai(s.Base->XiDocumentDeStage(), 22, [&s, stage](TypeDocumentDeStage& r) {
    r.NumeroStage = stage;
    r.NumeroFichierExterne = s.Fichier;
    r.PathOriginalSurClient = QStringLiteral("C:\\doc.pdf");
  });
  // The stored length counts UTF-8 bytes, not characters: the label has 11 letters, but its "é"
  // takes two bytes (C3 A9), hence 12, written 0C000000.
  const uint32_t avantage = essai::AjouterBrutEssai(s.Base->XiAvantageEnNature(), 23, [](TypeAvantageEnNature& r) {
    r.Libelle = QStringLiteral("Hébergement");
  });
  essai::AjouterBrutEssai(s.Base->XiRelationStageAvantageEnNature(), 24,
                          [stage, avantage](TypeRelationStageAvantageEnNature& r) {
                            r.NumeroStage = stage;
                            r.NumeroAvantageEnNature = avantage;
                          });
  // The order matters when the list is read back: internships come before the periods, documents
  // and links that refer to them, and benefits before the links. Read the other way round, those
  // references would be unknown and give errors.
  const std::pair<const char*, const char*> blocs[] = {{"STAGE", cStageNTST},
                                                       {"DATESDESTAGE", cDatesNTST},
                                                       {"DOS", cDocumentNTST},
                                                       {"AVANTAGEENNATURE", cAvantageNTST},
                                                       {"RELATIONSTAGEAVANTAGEENNATURE", cRelationNTST}};
  for (const auto& [nom, hexa] : blocs)
    EXPECT_EQ(essai::EcrireBlocEssai(s, nom), essai::HexaEssai(QString::fromLatin1(hexa))) << nom;

  // Built without the service on purpose. With it, reading the benefits would add "Transport" and
  // "Tickets restaurant", and the block written at the end would hold three rows instead of one.
  TStandStage t({12, 0, 1, 0}, false);
  for (const auto& [nom, hexa] : blocs) ASSERT_EQ(LireNTST(t, nom, QString::fromLatin1(hexa)), QStringList()) << nom;
  const TypeStage r = t.Ligne(t.Stages(), 20);
  // Compared with the numbers of the second stand, not of the first: a row number has a meaning in
  // its own base alone.
  EXPECT_EQ(r.NumeroEtudiant, t.Eleve);
  EXPECT_EQ(r.NumeroMaitreDeStage, t.Maitre);
  EXPECT_EQ(r.NumeroEnseignantTuteur, t.Tuteur);
  EXPECT_EQ(r.NumeroEnseignantResponsable, t.Responsable);
  EXPECT_EQ(r.RemunerationMensuelle, 1250.5);
  EXPECT_EQ(r.Devise, TypeDevise::DCH_Dollar);
  // Looked up again by Ident, since the number the row had in the first base says nothing about
  // the one it gets here.
  const uint32_t stageLu = t.Stages()->NumeroDepuisIdent(20);
  const TypeDatesDeStage d = t.Ligne(t.Base->XiDatesDeStage(), 21);
  EXPECT_EQ(d.NumeroStage, stageLu);
  EXPECT_EQ(double(d.DateFin), 45350.0);
  const TypeDocumentDeStage doc = t.Ligne(t.Base->XiDocumentDeStage(), 22);
  EXPECT_EQ(doc.NumeroFichierExterne, t.Fichier);
  EXPECT_EQ(doc.PathOriginalSurClient, "C:\\doc.pdf");
  const TypeRelationStageAvantageEnNature l = t.Ligne(t.Base->XiRelationStageAvantageEnNature(), 24);
  EXPECT_EQ(l.NumeroStage, stageLu);
  // The link stores benefit 23; finding the row by its label checks that the number it was given
  // leads to the right benefit.
  EXPECT_EQ(l.NumeroAvantageEnNature, t.Base->XiAvantageEnNature()->NumeroParLibelle(QStringLiteral("Hébergement")));
  // Writing what was read must give the same bytes, so the conversion from Idents to numbers and
  // back loses nothing.
  for (const auto& [nom, hexa] : blocs)
    EXPECT_EQ(essai::EcrireBlocEssai(t, nom), essai::HexaEssai(QString::fromLatin1(hexa))) << nom;
}

// An internship of an 11.0.1 file gets no teachers, a pay of 0 and the
// currency of hourly costs of the configuration; one of 11.0.2 is read whole.
// The benefits and their links are not in files below 11.0.0.
TEST(NetTableKS_Stage, StageAvant11_0_2) {
  TStandStage s({12, 0, 1, 0});
  // Differs from the euro, the default of the record, so the value found after the read can have
  // come from nowhere but the configuration.
  s.Base.Configuration()->FDeviseCoutHoraire = TypeDevise::DCH_FrancSuisse;
  // The stand is built at the current version and then set back, so the descriptors asked for
  // afterwards are those of an 11.0.1 file.
  s.NetBase->SetVersions({11, 0, 1, 0}, true);
  ASSERT_NE(dynamic_cast<TNetStageAvant11_0_2*>(s.Descripteur("STAGE")), nullptr);
  ASSERT_EQ(LireNTST(s, "STAGE", QString::fromLatin1(cStageAvant11_0_2NTST)), QStringList());
  const TypeStage r = s.Ligne(s.Stages(), 20);
  EXPECT_EQ(r.Sujet, "Web");
  // The last reference before the subject is still resolved: the five fields the older record does
  // have go through the same conversion as in the current one.
  EXPECT_EQ(r.NumeroMaitreDeStage, s.Maitre);
  EXPECT_EQ(r.NumeroEnseignantTuteur, 0u);
  EXPECT_EQ(r.NumeroEnseignantResponsable, 0u);
  EXPECT_EQ(r.RemunerationMensuelle, 0.0);
  EXPECT_EQ(r.Devise, TypeDevise::DCH_FrancSuisse);

  TStandStage t({12, 0, 1, 0});
  // 11.0.2 is the first version with the full record, so this checks the boundary itself. The
  // dollar comes from the stored byte and not from the configuration.
  t.NetBase->SetVersions({11, 0, 2, 0}, true);
  ASSERT_NE(dynamic_cast<TNetStage*>(t.Descripteur("STAGE")), nullptr);
  ASSERT_EQ(LireNTST(t, "STAGE", QString::fromLatin1(cStageNTST)), QStringList());
  EXPECT_EQ(t.Ligne(t.Stages(), 20).Devise, TypeDevise::DCH_Dollar);

  TStandStage u({12, 0, 1, 0});
  // Between the two thresholds: documents are stored from 10.0.0, benefits and their links from
  // 11.0.0.
  u.NetBase->SetVersions({10, 5, 0, 0}, true);
  EXPECT_NE(u.Descripteur("DOS"), nullptr);
  EXPECT_EQ(u.Descripteur("AVANTAGEENNATURE"), nullptr);
  EXPECT_EQ(u.Descripteur("RELATIONSTAGEAVANTAGEENNATURE"), nullptr);
}

// A document or a link whose internship, file or benefit is 0 or unknown
// reads with 0 there and an error each, the row still kept; a period's or an
// internship's 0 gives none.
TEST(NetTableKS_Stage, ReferencesObligatoires) {
  TStandStage s({12, 0, 1, 0});
  // Gives the base internship 20, which the link below refers to, so that its benefit is the one
  // reference at fault.
  ASSERT_EQ(LireNTST(s, "STAGE", QString::fromLatin1(cStageNTST)), QStringList());
  // Both references keep their initial 0, so this single row accounts for the two messages "IDENT
  // = 0" expected below.
  TypeNetDocumentDeStage zero;
  zero.Ident = 50;
  TypeNetDocumentDeStage inconnu;
  inconnu.Ident = 51;
  // Neither 80 nor 81 exists. Two different values let each message be traced to its field.
  inconnu.IdentStage = 80;
  inconnu.IdentFichierExterne = 81;
  QStringList lu = LireNTST(s, "DOS", essai::BlocEnregistrementsEssai(std::vector{zero, inconnu}));
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 0")).size(), 2) << lu.join(u'\n').toStdString();
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 80")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 81")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(s.Base->XiDocumentDeStage()->NombreArticles(), 2);
  // The unknown 80 isn't kept: the field becomes 0, as if no internship had been stored.
  EXPECT_EQ(s.Ligne(s.Base->XiDocumentDeStage(), 51).NumeroStage, 0u);

  TypeNetRelationStageAvantageEnNature lien;
  lien.Ident = 60;
  // One reference good, one left at 0: a single error, and the good one must still be resolved.
  lien.IdentStage = 20;
  lu = LireNTST(s, "RELATIONSTAGEAVANTAGEENNATURE", essai::BlocEnregistrementsEssai(std::vector{lien}));
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 0")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(s.Ligne(s.Base->XiRelationStageAvantageEnNature(), 60).NumeroStage, s.Stages()->NumeroDepuisIdent(20));

  TypeNetDatesDeStage periode;
  periode.Ident = 70;
  TypeNetStage stage;
  stage.Ident = 71;
  // Optional means that 0 is accepted, not that an unknown Ident is. Of this internship's five
  // references, the tutor 99 gives a message and the four zeros give none.
  stage.NumeroEnseignantTuteur = 99;
  EXPECT_EQ(LireNTST(s, "DATESDESTAGE", essai::BlocEnregistrementsEssai(std::vector{periode})), QStringList());
  lu = LireNTST(s, "STAGE", essai::BlocEnregistrementsEssai(std::vector{stage}));
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 99")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 0")).size(), 0) << lu.join(u'\n').toStdString();

  // A document whose internship is gone is refused on writing.
  Ptr<IResultat> erreur;
  // Row 50 was kept with both numbers at 0. Turning them back into Idents for writing fails for
  // each, so two messages are expected; they name "Numero" because this direction starts from row
  // numbers.
  s.Descripteur("DOS")->ConvertirNumeroEnIdent(s.Base->XiDocumentDeStage()->NumeroDepuisIdent(50), erreur);
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  EXPECT_EQ(messages.filter(QStringLiteral("Numero = 0")).size(), 2) << messages.join(u'\n').toStdString();
}

// The three benefits, in order, through the service; those already there
// (by label) are not made again; a refusal leaves the next; a renamed
// "Transport" comes back.
TEST(NetTableKS_Stage, AvantagesInitiaux) {
  // The service stand notes each label it is asked to create, refused or not, so Appels shows what
  // was attempted and the row count what succeeded.
  TStandStage s({12, 0, 1, 0});
  TXiAvantageEnNature* avantages = s.Base->XiAvantageEnNature();
  s.Base->CreerArticlesInitiaux(&TXiAvantageEnNature::Class(), false);
  EXPECT_EQ(s.Avantages->Appels, (QStringList{"Transport", "Tickets restaurant", "Hébergement"}));
  EXPECT_EQ(avantages->NombreArticles(), 3);
  // The other value of the flag changes nothing. The list is not cleared in between, so a size
  // still at 3 means that this run made no call.
  s.Base->CreerArticlesInitiaux(&TXiAvantageEnNature::Class(), true);
  EXPECT_EQ(s.Avantages->Appels.size(), 3);

  TStandStage t({12, 0, 1, 0});
  // Added directly to the table, without the service, so it leaves no trace in Appels and must be
  // recognised by its label.
  essai::AjouterBrutEssai(t.Base->XiAvantageEnNature(), 1, [](TypeAvantageEnNature& r) {
    r.Libelle = QStringLiteral("Transport");
  });
  // "Tickets restaurant" is asked for and refused, then "Hébergement" is still created: two calls
  // but one new row, which makes two rows with the "Transport" already there.
  t.Avantages->Refuses = QStringList{"Tickets restaurant"};
  t.Base->CreerArticlesInitiaux(&TXiAvantageEnNature::Class(), false);
  EXPECT_EQ(t.Avantages->Appels, (QStringList{"Tickets restaurant", "Hébergement"}));
  EXPECT_EQ(t.Base->XiAvantageEnNature()->NombreArticles(), 2);
  const uint32_t transport = t.Base->XiAvantageEnNature()->NumeroParLibelle(QStringLiteral("Transport"));
  TypeAvantageEnNature r = t.Base->XiAvantageEnNature()->Lire(transport);
  // After the renaming the table holds "Navette" and "Hébergement". The next run therefore lacks
  // two labels, and its two creations bring the count from 2 to 4.
  r.Libelle = QStringLiteral("Navette");
  t.Base->XiAvantageEnNature()->MettreAJour(transport, r);
  // Lifts the refusal and empties the list, so the calls checked next are those of the following
  // run.
  t.Avantages->Refuses.clear();
  t.Avantages->Appels.clear();
  t.Base->CreerArticlesInitiaux(&TXiAvantageEnNature::Class(), false);
  EXPECT_EQ(t.Avantages->Appels, (QStringList{"Transport", "Tickets restaurant"}));
  EXPECT_EQ(t.Base->XiAvantageEnNature()->NombreArticles(), 4);

  // A table read (an older base's, a peer's) is completed once it is read.
  TStandStage v({12, 0, 1, 0});
  // No explicit call to CreerArticlesInitiaux here: reading the block starts it. "Hébergement"
  // comes from the bytes, and the two missing labels follow.
  ASSERT_EQ(LireNTST(v, "AVANTAGEENNATURE", QString::fromLatin1(cAvantageNTST)), QStringList());
  EXPECT_EQ(v.Avantages->Appels, (QStringList{"Transport", "Tickets restaurant"}));
  EXPECT_EQ(v.Base->XiAvantageEnNature()->NombreArticles(), 3);

  // Without the service nothing is made.
  TStandStockage u({12, 0, 1, 0});
  // The manager finds the table but no service and returns before the first label.
  u.Base->CreerArticlesInitiaux(&TXiAvantageEnNature::Class(), false);
  EXPECT_EQ(u.Base->XiAvantageEnNature()->NombreArticles(), 0);
}

TEST(NetTableKS_Stage, SQL) {
  // Without the service, so that reading the benefits leaves the single row 23 expected in the
  // export.
  TStandStage s({12, 0, 1, 0}, false);
  // The names given are the tables the foreign keys point to. Four are enough for five keys
  // because both teachers refer to TXiRessource.
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("STAGE"),
                                            {"TXiEleve", "TXiEntreprise", "TXiMaitreDeStage", "TXiRessource"}),
            "TABLE KAL_STAGE\n"
            "IDENT INTEGER NOT NULL\nIDENTETUDIANT INTEGER\nIDENTENTREPRISE INTEGER\nIDENTMAITREDESTAGE INTEGER\n"
            "SUJET VARCHAR (60)\nIDENTENSEIGNANTTUTEUR INTEGER\nIDENTENSEIGNANTRESPONSABLE INTEGER\n"
            "REMUNERATION DOUBLE PRECISION\nDEVISE VARCHAR (30)\n"
            "PK PK_KAL_STAGE (IDENT)\n"
            "INDEX IX_KAL_STAGE (IDENTETUDIANT)\n"
            "FK FK_STAGEETUDIANT (IDENTETUDIANT) T_Eleve\n"
            "FK FK_STAGEENTREPRISE (IDENTENTREPRISE) T_Entreprise\n"
            "FK FK_STAGEMAITREDESTAGE (IDENTMAITREDESTAGE) T_MaitreDeStage\n"
            "FK FK_STAGEENSEIGNANTTUTEUR (IDENTENSEIGNANTTUTEUR) T_Ressource\n"
            "FK FK_STAGEENSEIGNANTRESPONSABLE (IDENTENSEIGNANTRESPONSABLE) T_Ressource");
  // The two indexes appear in the order in which the column table declares them.
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("DATESDESTAGE"), {"TXiStage"}),
            "TABLE KAL_DATESDESTAGE\n"
            "IDENT INTEGER NOT NULL\nIDENTSTAGE INTEGER\nDATEDEBUT DATETIME\nDATEFIN DATETIME\n"
            "PK PK_KAL_DATESDESTAGE (IDENT)\n"
            "INDEX IX_KAL_DATESDESTAGE_DTDEB (DATEDEBUT)\n"
            "INDEX IX_KAL_DATESDESTAGE_STAGE (IDENTSTAGE)\n"
            "FK FK_DATESDESTAGESTAGE (IDENTSTAGE) T_Stage");
  // Both references are required, and so both columns are NOT NULL, unlike those of the
  // internships and periods.
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("DOS"), {"TXiStage", "TXiFichierExterne"}),
            "TABLE KAL_DOCUMENTDESTAGE\n"
            "IDENT INTEGER NOT NULL\nIDENTSTAGE INTEGER NOT NULL\nIDENTFICHIEREXTERNE INTEGER NOT NULL\n"
            "PATHORIGINALSURCLIENT VARCHAR (255)\n"
            "PK PK_KAL_DOCUMENTDESTAGE (IDENT)\n"
            "FK FK_DOCUMENTDESTAGESTAGE (IDENTSTAGE) T_Stage\n"
            "FK FK_DOCUMENTDESTAGEFICHIEREXT (IDENTFICHIEREXTERNE) T_FichierExterne");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("AVANTAGEENNATURE"), {}),
            "TABLE KAL_AvantageEnNature\n"
            "IDENT INTEGER NOT NULL\nLIBELLE VARCHAR (255)\n"
            "PK PK_KAL_AvantageEnNature (IDENT)");
  // The primary key's name is not formed from the table's name here, so the declaration must show
  // the one given by the column table.
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONSTAGEAVANTAGEENNATURE"),
                                            {"TXiStage", "TXiAvantageEnNature"}),
            "TABLE KAL_Rel_StageAvantageEnNature\n"
            "IDENT INTEGER NOT NULL\nIDENTSTAGE INTEGER NOT NULL\nIDENTAVENATGEENNATURE INTEGER NOT NULL\n"
            "PK PK_KAL_Rel_StageAvantageNature (IDENT)\n"
            "FK FK_Rel_Stage (IDENTSTAGE) T_Stage\n"
            "FK FK_Rel_AvantageEnNature (IDENTAVENATGEENNATURE) T_AvantageEnNature");

  // The internships and benefits come before the blocks that refer to them. The SQL rows show
  // Idents again, so each reference must have been resolved here to be exported.
  for (const auto& [nom, hexa] : {std::pair{"STAGE", cStageNTST}, std::pair{"DATESDESTAGE", cDatesNTST},
                                  std::pair{"DOS", cDocumentNTST}, std::pair{"AVANTAGEENNATURE", cAvantageNTST},
                                  std::pair{"RELATIONSTAGEAVANTAGEENNATURE", cRelationNTST}})
    ASSERT_EQ(LireNTST(s, nom, QString::fromLatin1(hexa)), QStringList()) << nom;
  // A second internship: nobody, 1250 a month in Swiss francs.
  essai::AjouterBrutEssai(s.Stages(), 25, [](TypeStage& r) {
    // An optional reference of 0 is exported as NULL, which a foreign key accepts; a 0 would point
    // to no row.
    r.NumeroEtudiant = r.NumeroEntreprise = r.NumeroMaitreDeStage = 0;
    r.NumeroEnseignantTuteur = r.NumeroEnseignantResponsable = 0;
    // An empty text is exported as '' and not as NULL.
    r.Sujet.clear();
    r.RemunerationMensuelle = 1250;
    r.Devise = TypeDevise::DCH_FrancSuisse;
  });
  const QStringList stages = essai::LignesSQL(s.Descripteur("STAGE"));
  ASSERT_EQ(stages.size(), 2);
  // The start and the end are checked apart, which leaves the decimal separator between 1250 and 5
  // open. The second internship has a whole amount and can be compared entirely.
  EXPECT_TRUE(stages[0].startsWith("20, 5, 9, 11, 'Web', 30, 31, '1250")) << stages[0].toStdString();
  EXPECT_TRUE(stages[0].endsWith("5', '$'")) << stages[0].toStdString();
  EXPECT_EQ(stages[1], "25, NULL, NULL, NULL, '', NULL, NULL, '1250', 'CHF'");
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("DATESDESTAGE")),
            QStringList{"21, 20, '2024-01-01 00:00:00', '2024-02-28 00:00:00'"});
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("DOS")), QStringList{"22, 20, 40, 'C:\\doc.pdf'"});
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("AVANTAGEENNATURE")), QStringList{"23, 'Hébergement'"});
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("RELATIONSTAGEAVANTAGEENNATURE")), QStringList{"24, 20, 23"});
}

// --- older files read whole --------------------------------------------------------------------

// A planning base file of the earlier format of data version AVersion with
// company 9 "Société", master 11 "Martin" "Léa" of company 9 and internship
// 20 of company 9 and master 11, "Web" (each in its layout of that version),
// written byte by byte; texts in Windows-1252.
QByteArray FichierStagesNTST(const TypeVersion& AVersion) {
  // Each flag reads "this version or later". 10.5.0 sets none of them, 11.0.1 adds the company's
  // owner, and 11.0.3 adds the complete internship as well but not yet the master's owner. The
  // fields carry no names, so one field too many or too few would shift everything read after it.
  const bool avecProprietaireEntreprise = !(AVersion < TypeVersion{11, 0, 0});
  const bool avecProprietaireMaitre = !(AVersion < TypeVersion{11, 0, 4});
  const bool stageComplet = !(AVersion < TypeVersion{11, 0, 2});
  essai::TOctetsAncienFormatKS entreprises;
  // Like the blocks in hexadecimal above, three numbers come first and the record follows,
  // starting with its Ident, here 9 again.
  entreprises.Entier(9).Entier(1).Entier(MarqueurArticleEcrit).Entier(9).Texte("Soci\xE9t\xE9");
  for (int i = 0; i < 5; ++i) entreprises.Texte("");         // address lines, postal code
  entreprises.Entier(0).Entier(0).Entier(0);                  // place, country, province
  entreprises.Texte("").Texte("").Texte("").Texte("");        // landline, fax, mobile
  entreprises.Entier(0).Texte("");                            // activity, APE
  entreprises.Entier(0).Texte("Roy").Texte("").Entier(0);     // manager: civility, names, function
  for (int i = 0; i < 5; ++i) entreprises.Texte("");          // e-mail, landline, mobile, fax
  if (avecProprietaireEntreprise) entreprises.Entier(0);      // owner

  essai::TOctetsAncienFormatKS maitres;
  // The "a" is written \x61 because a hexadecimal escape takes in every hexadecimal digit that
  // follows: "\xE9a" would be read as one number too large for a char.
  maitres.Entier(11).Entier(1).Entier(MarqueurArticleEcrit).Entier(11).Entier(0).Texte("Martin").Texte("L\xE9\x61");
  for (int i = 0; i < 5; ++i) maitres.Texte("");  // e-mail, landline, mobile, fax
  maitres.Entier(9).Entier(0);                     // company, function
  if (avecProprietaireMaitre) maitres.Entier(0);

  essai::TOctetsAncienFormatKS stages;
  // After the Ident come student 0, company 9 and master 11; below 11.0.2 the record ends with the
  // subject.
  stages.Entier(20).Entier(1).Entier(MarqueurArticleEcrit).Entier(20).Entier(0).Entier(9).Entier(11).Texte("Web");
  if (stageComplet) {
    // No tutor and no teacher in charge, then the pay as eight raw bytes and the currency as one.
    stages.Entier(0).Entier(0);
    stages.o.append(QByteArray::fromHex("00000000008A9340")).append(char(1));  // 1250.5, dollars
  }

  essai::TOctetsAncienFormatKS f;
  f.Mot(3342).o.append(char(1)).append(char(3));
  f.Entier(4).Entier(4);
  // Four version numbers are written whatever the length of AVersion, with 0 for those it lacks.
  // The reader depends on them to choose the layouts.
  for (int i = 0; i < 4; ++i) f.Entier(i < int(AVersion.Numeros.size()) ? AVersion.Numeros[std::size_t(i)] : 0);
  f.Entier(5).Entier(0x10);
  const QByteArray identifiant("{5E1D2C3B-4A59-4867-9F8E-7D6C5B4A3921}");
  // One byte of length, the 38 characters, then a zero byte.
  f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
  f.Texte("PARAM").Entier(0);
  f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
  // The company precedes the master that refers to it, and both precede the internship. The class
  // names are the same at each version, "TNetStage" even for the short record, so the layout has
  // to follow from the version numbers.
  f.Donnee("ENTREPRISE", "TNetEntreprise", entreprises.o);
  f.Donnee("MAITREDESTAGE", "TNetMaitreDeStage", maitres.o);
  f.Donnee("STAGE", "TNetStage", stages.o);
  f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
  return f.o;
}

// Files of 10.x, 11.0.1 and 11.0.3 read by the product's reader: the
// company, the master and the internship whatever their layouts; the
// internship of the files below 11.0.2 in the configuration's currency.
TEST(NetTableKS_Stage, FichiersAnciensLusEntiers) {
  QTemporaryDir dossier;
  // One version on each side of the changes of layout: before the company's owner, with it, and
  // with the complete internship.
  const TypeVersion versions[] = {{10, 5, 0, 0}, {11, 0, 1, 0}, {11, 0, 3, 0}};
  for (const TypeVersion& version : versions) {
    SCOPED_TRACE(testing::PrintToString(version.Numeros));
    // Named after the first and third numbers, which gives 10-0, 11-1 and 11-3: three separate
    // files in the one folder, which is removed with its contents at the end.
    const QString chemin = dossier.filePath(QStringLiteral("%1-%2.kal").arg(version.Numeros[0]).arg(version.Numeros[2]));
    {
      // The inner block closes the file, and so flushes it, before the reader opens it.
      QFile f(chemin);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(FichierStagesNTST(version));
    }
    // A new stand for each version, so no row of the previous file can satisfy the checks.
    essai::TStandNetBaseKS stand(true, TypeVersion{12, 0, 0, 1});
    // Neither the record's default, the euro, nor the file's dollar: the currency found tells
    // which of the three sources was used.
    stand.Base.Configuration()->FDeviseCoutHoraire = TypeDevise::DCH_LivreSterling;
    Ptr<IResultat> erreur;
    try {
      // A failed read throws its result. Catching it puts the full message in the test's report,
      // and FAIL then leaves the test.
      stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
    } catch (EResultat& e) {
      FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
    }
    ASSERT_TRUE(stand.NetBase->EstChargee());
    TXiEntreprise* entreprises = stand.Base->XiEntreprise();
    const uint32_t entreprise = entreprises->NumeroDepuisIdent(9);
    ASSERT_NE(entreprise, 0u);
    // The file holds the single byte E9 for each "é", so this checks the conversion from
    // Windows-1252 too.
    EXPECT_EQ(entreprises->Lire(entreprise).Nom, QStringLiteral("Société"));
    // The manager's name lies after the address, telephone and activity fields. Read correctly, it
    // shows that the fields before it were taken with their right lengths.
    EXPECT_EQ(entreprises->Lire(entreprise).Responsable.Nom, "Roy");
    // 0 both for the file that has no owner field and for those that store a 0 there.
    EXPECT_EQ(entreprises->Lire(entreprise).Proprietaire, 0u);
    const uint32_t maitre = stand.Base->XiMaitreDeStage()->NumeroDepuisIdent(11);
    ASSERT_NE(maitre, 0u);
    EXPECT_EQ(stand.Base->XiMaitreDeStage()->Lire(maitre).Prenoms, QStringLiteral("Léa"));
    // The file says company 9; the row must hold the number that company got in this base.
    EXPECT_EQ(stand.Base->XiMaitreDeStage()->Lire(maitre).NumeroEntreprise, entreprise);
    const uint32_t stage = stand.Base->XiStage()->NumeroDepuisIdent(20);
    ASSERT_NE(stage, 0u);
    const TypeStage r = stand.Base->XiStage()->Lire(stage);
    EXPECT_EQ(r.Sujet, "Web");
    EXPECT_EQ(r.NumeroEntreprise, entreprise);
    EXPECT_EQ(r.NumeroMaitreDeStage, maitre);
    // 10.5.0 and 11.0.1 take the first branch, where the pay is 0 and the currency the
    // configuration's. 11.0.3 takes the second, with both values read from the file.
    if (version < TypeVersion{11, 0, 2}) {
      EXPECT_EQ(r.RemunerationMensuelle, 0.0);
      EXPECT_EQ(r.Devise, TypeDevise::DCH_LivreSterling);
    } else {
      EXPECT_EQ(r.RemunerationMensuelle, 1250.5);
      EXPECT_EQ(r.Devise, TypeDevise::DCH_Dollar);
    }
  }
}

}  // namespace stage_stocke_test
}  // namespace ks
