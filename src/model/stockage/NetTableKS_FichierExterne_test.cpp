// The stored external files, attached documents and their links to
// programme contents: the bytes (written by hand from the field tables),
// the references, the rollback of the files on disk after a read and the
// forgetting of it after a write, the files configuration rebuilt when the
// table is registered, a stored path resolved under its kind's folder, and
// the SQL declarations and values.
#include "model/stockage/NetTableKS_FichierExterne.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ConfigurationFichierExterneEssai.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace fichier_externe_stocke_test {

using essai::TStandStockage;

template <class X>
uint32_t NumeroNTFET(X* ATable, uint32_t AIdent) {
  for (uint32_t n : ATable->Numeros())
    if (ATable->Lire(n).Ident == AIdent) return n;
  return 0;
}

// Teacher 21, external file 131, programme content 111, attached document
// 141; the table ASauf left empty.
void SocleNTFET(TStandStockage& AStand, const QString& ASauf = {}) {
  TBaseXiKS& b = *AStand.Base.Base;
  b.XiFichierExterne()->Vider();
  b.XiDocumentJoint()->Vider();
  b.XiProgrammeContenu()->Vider();
  essai::AjouterBrutEssai(b.XiRessource(), 21, [](TypeRessource& r) { r.Nom = QStringLiteral("P"); });
  if (ASauf != "FICHIEREXTERNE")
    essai::AjouterBrutEssai(b.XiFichierExterne(), 131, [](TypeFichierExterne& r) {
      r.Genre = 1;
      r.CheminRelatif = QStringLiteral("x.pdf");
    });
  essai::AjouterBrutEssai(b.XiProgrammeContenu(), 111, [](TypeProgrammeContenu& r) { r.Nom = QStringLiteral("N"); });
  if (ASauf != "DOJ") essai::AjouterBrutEssai(b.XiDocumentJoint(), 141, [](TypeDocumentJoint&) {});
}

void MessagesNTFET(IResultat* AResultat, QStringList& AMessages) {
  if (!AResultat) return;
  AMessages << AResultat->GetMessage();
  for (const Ptr<IResultat>& e : AResultat->GetResultats()) MessagesNTFET(e.get(), AMessages);
}

QStringList LireBlocNTFET(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  test::Banc<TBinaryFormatter> flux;
  flux.Charger(QByteArray::fromHex(QString(AHexa).remove(u' ').toLatin1()));
  QStringList messages;
  try {
    AStand.Descripteur(ANom)->Deserialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionDeserializationNetDonnee& e) {
    MessagesNTFET(e.GetResultat().get(), messages);
  }
  return messages;
}

QString EcrireBlocNTFET(TStandStockage& AStand, const char* ANom) {
  test::Banc<TBinaryFormatter> flux;
  AStand.Descripteur(ANom)->Serialiser(flux.formateur, TFSTout::Class());
  return flux.Hexa().remove(u' ');
}

QString HexaNTFET(const QString& AHexa) {
  return QString(AHexa).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper();
}

const QString cUneLigne7NTFET = QStringLiteral("07000000 01000000 41725469");

// Each row writes these bytes and reads back, with no error, to a row
// that writes them again.
TEST(NetTableKS_FichierExterne, EnregistrementsCourants) {
  struct Cas {
    const char* Nom;
    std::function<void(TStandStockage&)> Remplir;
    QString Octets;
  };
  const Cas cas[] = {
      {"FICHIEREXTERNE",
       [](TStandStockage& s) {
         essai::AjouterBrutEssai(s.Base->XiFichierExterne(), 7, [](TypeFichierExterne& r) {
           r.Genre = 1;
           r.CheminRelatif = QStringLiteral("a\\b.pdf");
           r.Taille = 0x100000005;
           r.Checksum = QStringLiteral("ab");
         });
       },
       // Ident, Genre, CheminRelatif, Taille (8 bytes), Checksum
       QStringLiteral("07000000 01000000 07000000 615C622E706466 0500000001000000 02000000 6162")},
      {"DOJ",
       [](TStandStockage& s) {
         essai::AjouterBrutEssai(s.Base->XiDocumentJoint(), 7, [&](TypeDocumentJoint& r) {
           r.NumeroRessource = NumeroNTFET(s.Base->XiRessource(), 21);
           r.NumeroFichierExterne = NumeroNTFET(s.Base->XiFichierExterne(), 131);
           r.PathOriginalSurClient = QStringLiteral("C:\\x");
         });
       },
       QStringLiteral("07000000 15000000 83000000 04000000 433A5C78")},
      {"RDJ",
       [](TStandStockage& s) {
         essai::AjouterBrutEssai(s.Base->XiRelationDocumentJoint(), 7, [&](TypeRelationDocumentJoint& r) {
           r.NumeroProgrammeContenu = NumeroNTFET(s.Base->XiProgrammeContenu(), 111);
           r.NumeroDocumentJoint = NumeroNTFET(s.Base->XiDocumentJoint(), 141);
         });
       },
       QStringLiteral("07000000 6F000000 8D000000")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandStockage s({12, 0, 2, 0});
    SocleNTFET(s, QString::fromLatin1(c.Nom));
    c.Remplir(s);
    const QString attendu = HexaNTFET(cUneLigne7NTFET + c.Octets);
    ASSERT_EQ(EcrireBlocNTFET(s, c.Nom), attendu);
    TStandStockage relue({12, 0, 2, 0});
    SocleNTFET(relue, QString::fromLatin1(c.Nom));
    EXPECT_EQ(LireBlocNTFET(relue, c.Nom, attendu).join('\n'), "");
    EXPECT_EQ(EcrireBlocNTFET(relue, c.Nom), attendu);
  }
  TStandStockage ancien({6, 5, 0});
  for (const char* nom : {"FICHIEREXTERNE", "DOJ", "RDJ"}) EXPECT_EQ(ancien.Descripteur(nom), nullptr) << nom;
}

// An attached document whose teacher or file is absent reads with 0 there
// and one conversion error naming it; the row is kept. A link to a
// missing document likewise.
TEST(NetTableKS_FichierExterne, ReferencesObligatoires) {
  struct Cas {
    const char* Nom;
    QString Octets;
    QString Erreur;
  };
  const Cas cas[] = {
      {"DOJ", "07000000 63000000 83000000 00000000", "Article inexistant TXiRessource - IDENT = 99"},
      {"DOJ", "07000000 15000000 00000000 00000000", "Article inexistant TXiFichierExterne - IDENT = 0"},
      {"RDJ", "07000000 6F000000 62000000", "Article inexistant TXiDocumentJoint - IDENT = 98"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Erreur.toStdString());
    TStandStockage s({12, 0, 2, 0});
    SocleNTFET(s, QString::fromLatin1(c.Nom));
    const QStringList erreurs = LireBlocNTFET(s, c.Nom, cUneLigne7NTFET + c.Octets);
    EXPECT_EQ(erreurs.filter(QStringLiteral("Article inexistant")), QStringList{c.Erreur})
        << erreurs.join('\n').toStdString();
    EXPECT_EQ(erreurs.filter(QStringLiteral("Erreur conversion déserialisation TXi")).size(), 1);
    EXPECT_EQ(s.Descripteur(c.Nom)->Table()->NombreArticles(), 1);
  }
  TStandStockage s({12, 0, 2, 0});
  SocleNTFET(s, QStringLiteral("DOJ"));
  LireBlocNTFET(s, "DOJ", cUneLigne7NTFET + "07000000 63000000 83000000 00000000");
  const TypeDocumentJoint d = s.Base->XiDocumentJoint()->Lire(NumeroNTFET(s.Base->XiDocumentJoint(), 7));
  EXPECT_EQ(d.NumeroRessource, 0u);
  EXPECT_EQ(d.NumeroFichierExterne, NumeroNTFET(s.Base->XiFichierExterne(), 131));
}

// The rollback of the files on disk after the base is read (its step after a
// reading, once the journal is replayed): once for a file of the base's own
// data version (taken to three numbers), never for a file of another
// version, nor for a received stream, nor without the service; after a
// write the service forgets the rollback state, but not in a working copy.
TEST(NetTableKS_FichierExterne, RollBackApresLectureEtEcriture) {
  struct Cas {
    const char* Titre;
    TypeVersion VersionFichier;
    int Etat;  // -1: none
    bool Service;
    int32_t RollBacks, Suppressions;
  };
  const Cas cas[] = {
      {"courant", {12, 0, 2, 0}, -1, true, 1, 1},
      {"trois numéros", {12, 0, 2}, -1, true, 1, 1},
      {"version antérieure", {11, 5, 0}, -1, true, 0, 1},
      {"flux reçu", {12, 0, 2, 0}, EtatNetBaseFluxRecu, true, 0, 1},
      {"copie de travail", {12, 0, 2, 0}, EtatNetBaseCopieDeTravail, true, 1, 0},
      {"sans service", {12, 0, 2, 0}, -1, false, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    TStandStockage s({12, 0, 2, 0});
    s.Base->XiFichierExterne()->Vider();
    Ptr<essai::TServiceFichierExterneEssai> service = Nouveau<essai::TServiceFichierExterneEssai>();
    if (c.Service) essai::InstallerServiceEssai<IServiceFichierExterne>(s, service.get());
    s.NetBase->SetVersionFichier(c.VersionFichier);
    if (c.Etat >= 0) s.NetBase->ActiverEtat(c.Etat);
    EXPECT_EQ(LireBlocNTFET(s, "FICHIEREXTERNE",
                            cUneLigne7NTFET + "07000000 01000000 05000000 612E706466 0000000000000000 00000000")
                  .join('\n'),
              "");
    EXPECT_EQ(service->RollBacks, 0) << "not before the whole reading";
    // As the planning's persisted base asks it after the reading, twice.
    auto* descripteur = dynamic_cast<TNetFichierExterneCP*>(s.Descripteur("FICHIEREXTERNE"));
    ASSERT_NE(descripteur, nullptr);
    descripteur->RetablirFichiersApresLecture();
    descripteur->RetablirFichiersApresLecture();
    EXPECT_EQ(service->RollBacks, c.RollBacks);
    EXPECT_EQ(service->Suppressions, 0);
    EcrireBlocNTFET(s, "FICHIEREXTERNE");
    EXPECT_EQ(service->RollBacks, c.RollBacks);
    EXPECT_EQ(service->Suppressions, c.Suppressions);
    // The other tables of the files call nothing.
    SocleNTFET(s, QStringLiteral("DOJ"));
    EcrireBlocNTFET(s, "DOJ");
    EXPECT_EQ(service->Suppressions, c.Suppressions);
  }
}

// Registering the table rebuilds the files configuration from the base's
// name, but not in a working copy; a path read as stored, with "\"
// separators, resolves under its kind's folder on the host, and one that
// climbs out of it resolves to nothing.
TEST(NetTableKS_FichierExterne, ConfigurationEtChemins) {
  QTemporaryDir dossier;
  TStandStockage s({12, 0, 2, 0});
  TXiFichierExterne* fichiers = s.Base->XiFichierExterne();
  auto instanciateur = Nouveau<test::TInstanciateurConfigurationFichierExterneCompteur>(
      s.Base.Base.get(), dossier.filePath(QStringLiteral("Programme")));
  fichiers->SetInstanciateurConfiguration(instanciateur);
  const QString nom = dossier.path() + QStringLiteral("/planning.kal");
  s.NetBase->SetNomFichier(nom, true);
  s.NetBase->SetVersions({11, 5, 0}, false);  // registers the tables again
  auto* configuration = dynamic_cast<test::TConfigurationFichierExterneCompteur*>(fichiers->Configuration());
  ASSERT_NE(configuration, nullptr);
  EXPECT_EQ(configuration->NomsBase, QStringList{s.NetBase->NomFichier()});
  EXPECT_EQ(instanciateur->NombreCreees, 1);
  s.NetBase->ActiverEtat(EtatNetBaseCopieDeTravail);
  s.NetBase->SetVersions({12, 0, 2, 0}, false);
  EXPECT_EQ(instanciateur->NombreCreees, 1);
  EXPECT_EQ(configuration->NomsBase.size(), 1);
  s.NetBase->DesactiverEtat(EtatNetBaseCopieDeTravail);

  fichiers->Vider();
  LireBlocNTFET(s, "FICHIEREXTERNE",
                "08000000 02000000"
                "41725469 07000000 01000000 0C000000 31325C636F7572732E706466 0000000000000000 00000000"
                "41725469 08000000 01000000 0C000000 2E2E5C2E2E5C6574635C7878 0000000000000000 00000000");
  QString chemin;
  fichiers->CheminComplet(NumeroNTFET(fichiers, 7), false, chemin);
  QString racine;
  fichiers->RepertoireRacineDuGenre(1, racine);
  EXPECT_EQ(chemin, racine + QStringLiteral("/12/cours.pdf"));
  fichiers->CheminComplet(NumeroNTFET(fichiers, 8), false, chemin);
  EXPECT_EQ(chemin, "");
}

// A base file the server creates: its external files live in its companion
// folder, with no configuration given by hand.
TEST(NetTableKS_FichierExterne, LaBaseCreeeRangeSesFichiersDansSonDossierCompagnon) {
  QTemporaryDir dossier;
  const QString nom = dossier.filePath(QStringLiteral("Lycee Nord .kal"));
  essai::TStandNetBaseKS stand;
  stand.NetBase->CreerBase(nom, {}, {}, nullptr);
  TXiFichierExterne* fichiers = stand.NetBase->BaseXi() ? dynamic_cast<TBaseXiKS*>(stand.NetBase->BaseXi())->XiFichierExterne()
                                                        : nullptr;
  ASSERT_NE(fichiers, nullptr);
  QString racine;
  fichiers->RepertoireRacineDuGenre(GenrePhoto, racine);
  EXPECT_EQ(racine, dossier.filePath(QStringLiteral("Lycee Nord/PHOTO")));
  fichiers->RepertoireTransaction(racine);
  EXPECT_EQ(racine, dossier.filePath(QStringLiteral("Lycee Nord/_SysTransaction")));
}

TEST(NetTableKS_FichierExterne, SQL) {
  TStandStockage s({12, 0, 2, 0});
  SocleNTFET(s, QStringLiteral("FICHIEREXTERNE"));
  const QString declarations = essai::DeclarationsSQL(*s.NetBase);
  const auto bloc = [&declarations](const QString& ATable) {
    const qsizetype debut = declarations.indexOf(QStringLiteral("TABLE ") + ATable + u' ');
    const qsizetype fin = declarations.indexOf(QStringLiteral("\nTABLE "), debut + 1);
    return declarations.mid(debut, fin < 0 ? -1 : fin - debut);
  };
  EXPECT_EQ(bloc(QStringLiteral("KAL_FICHIEREXTERNE")),
            "TABLE KAL_FICHIEREXTERNE (TXiFichierExterne)\n"
            "  IDENT INTEGER NOT NULL\n  GENRE INTEGER NOT NULL\n  CHEMINRELATIF VARCHAR (255) NOT NULL\n"
            "  TAILLE INTEGER\n  CHECKSUM VARCHAR (65)\n  PK PK_KAL_FICHIEREXTERNE (IDENT)\n"
            "  INDEX IX_KAL_FICHIEREXTERNE UNIQUE (GENRE, CHEMINRELATIF)");
  EXPECT_EQ(bloc(QStringLiteral("KAL_DOCUMENTJOINT")),
            "TABLE KAL_DOCUMENTJOINT (TXiDocumentJoint)\n"
            "  IDENT INTEGER NOT NULL\n  IDENTPROFESSEUR INTEGER NOT NULL\n  IDENTFICHIEREXTERNE INTEGER NOT NULL\n"
            "  PATHORIGINALSURCLIENT VARCHAR (255)\n  PK PK_KAL_DOCUMENTJOINT (IDENT)\n"
            "  FK FK_DOCUMENTJOINTPROFESSEUR (IDENTPROFESSEUR) -> KAL_RESSOURCE (IDENT)\n"
            "  FK FK_DOCUMENTJOINTFICHIEREXT (IDENTFICHIEREXTERNE) -> KAL_FICHIEREXTERNE (IDENT)");
  EXPECT_EQ(
      bloc(QStringLiteral("KAL_REL_DOCUMENTJOINT")),
      "TABLE KAL_REL_DOCUMENTJOINT (TXiRelationDocumentJoint)\n"
      "  IDENT INTEGER NOT NULL\n  IDENTPROGRAMMECONTENU INTEGER NOT NULL\n  IDENTDOCUMENTJOINT INTEGER NOT NULL\n"
      "  PK PK_KAL_REL_DOCUMENTJOINT (IDENT)\n"
      "  INDEX IX_KAL_REL_DOCUMENTJOINT UNIQUE (IDENTPROGRAMMECONTENU, IDENTDOCUMENTJOINT)\n"
      "  FK FK_RELDOCJOINTPROGRCONT (IDENTPROGRAMMECONTENU) -> KAL_PROGRAMMECONTENU (IDENT)\n"
      "  FK FK_RELDOCJOINTDOCJOINT (IDENTDOCUMENTJOINT) -> KAL_DOCUMENTJOINT (IDENT)");
  // TAILLE: the size's low 32 bits, read as a signed integer.
  const std::pair<int64_t, const char*> tailles[] = {
      {5, "5"}, {0x100000005, "5"}, {0xFFFFFFFF, "-1"}, {0x80000000, "-2147483648"}, {-2, "-2"}};
  uint32_t ident = 1;
  for (const auto& [taille, texte] : tailles) {
    s.Base->XiFichierExterne()->Vider();
    essai::AjouterBrutEssai(s.Base->XiFichierExterne(), ident++, [t = taille](TypeFichierExterne& r) {
      r.Genre = 2;
      r.CheminRelatif = QStringLiteral("l.doc");
      r.Taille = t;
    });
    const QStringList lignes = essai::LignesSQL(s.Descripteur("FICHIEREXTERNE"));
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes[0].section(QStringLiteral(", "), 3, 3), texte) << taille;
  }
}

}  // namespace fichier_externe_stocke_test
}  // namespace ks
