#include "model/services/ServicesFichierExterne.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "core/objects/Exception.h"
#include "core/system/CheminsSousRacine.h"
#include "core/testing/Affichage.h"
#include "database/base/TransactionBase.h"
#include "database/netbase/NetBase.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/testing/StockageEssai.h"

namespace ks {

namespace servicesfichierexterne_test {

using Contenus = std::map<QString, QString>;  // path under the companion folder -> content

Ptr<TFluxSerialisable> Flux(const QString& AContenu) {
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  const QByteArray octets = AContenu.toUtf8();
  flux->Flux().Write(octets.constData(), int32_t(octets.size()));
  flux->Flux().SetPosition(0);
  return flux;
}

// A planning base whose external files live in a temporary folder, with the
// real service on its proxy list.
struct StandFichiers {
  QTemporaryDir Dossier;
  essai::TStandStockage S{{12, 0, 2, 0}};
  TXiFichierExterne* Table = S.Base->XiFichierExterne();
  // The persisted base's own list: the server's code works through it, so
  // its transactions are real ones, not a client's simulations.
  TListeProxiesServicesInvocables* Liste = nullptr;
  IControleBase* Controle = nullptr;
  Ptr<TServiceFichierExterne> Service;
  QString Compagnon, Racine;

  StandFichiers() {
    auto liste = std::make_unique<TListeProxiesServicesInvocables>();
    Liste = liste.get();
    S.NetBase->SetProxiesLocaux(std::move(liste));
    Table->Vider();
    Table->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        S.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    Table->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    Compagnon = Dossier.filePath(QStringLiteral("planning"));
    Table->RepertoireRacineDuGenre(GenreDocumentJoint, Racine);
    Controle = dynamic_cast<IControleBase*>(S.NetBase.get());
    Controle->SetServeurActif(true);
    Service = Nouveau<TServiceFichierExterne>(Liste, S.Base.Base.get(), Controle);
  }

  // Every file under the companion folder (the rollback folder included
  // unless ASansCopies).
  Contenus Fichiers(bool ASansCopies = false) const {
    Contenus contenus;
    QDirIterator it(Compagnon, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString chemin = it.next();
      if (ASansCopies && chemin.contains(QStringLiteral("/_SysTransaction/"))) continue;
      QFile f(chemin);
      if (f.open(QIODevice::ReadOnly)) contenus[QDir(Compagnon).relativeFilePath(chemin)] = QString::fromUtf8(f.readAll());
    }
    return contenus;
  }
  // "path size" for each row, in number order.
  QStringList Lignes() const {
    QStringList lignes;
    for (uint32_t n = 1; n <= 64; ++n)
      if (const auto* l = static_cast<const TypeFichierExterne*>(Table->GetDonneesArticle(n)))
        lignes << QStringLiteral("%1 %2").arg(l->CheminRelatif).arg(l->Taille);
    return lignes;
  }
  uint32_t Creer(const QString& ANom, const QString& AContenu) {
    uint32_t numero = 0;
    Service->CreerFichier(ANom, GenreDocumentJoint, Flux(AContenu).get(), numero);
    return numero;
  }
  Ptr<ITransactionBase> Ouvrir() {
    Ptr<ITransactionBase> t;
    S.Base->DebuterTransaction(false, t);
    return t;
  }
};

}  // namespace servicesfichierexterne_test

using namespace servicesfichierexterne_test;

// Each change of a row and its file, in a transaction that commits or rolls
// back (also a nested one whose enclosing transaction rolls back): after a
// rollback the folder and the rows are exactly as before, after a commit as
// the change left them. No copy stays in the rollback folder, except after
// a commit while the base is not served: there the copies wait for the
// whole save (SupprimerRollBackInformations).
TEST(ServicesFichierExterne, ChangementPuisAnnulationOuValidation) {
  using Operation = std::function<void(StandFichiers&, uint32_t)>;
  struct Cas {
    const char* Titre;
    Operation Faire;
    Contenus FichiersApres;
    QStringList LignesApres;
  };
  const Cas cas[] = {
      {"création",
       [](StandFichiers& f, uint32_t) { f.Creer(QStringLiteral("sous\\b.txt"), QStringLiteral("nouveau")); },
       {{"DocJoint/a.txt", "ancien"}, {"DocJoint/sous/b.txt", "nouveau"}},
       {"a.txt 6", "sous\\b.txt 7"}},
      {"renommage",
       [](StandFichiers& f, uint32_t n) { f.Service->ModifierNomFichier(n, QStringLiteral("c\\d.txt"), true); },
       {{"DocJoint/c/d.txt", "ancien"}},
       {"c\\d.txt 6"}},
      {"réécriture",
       [](StandFichiers& f, uint32_t n) { f.Service->ModifierFichier(n, Flux(QStringLiteral("réécrit")).get(), false); },
       {{"DocJoint/a.txt", "réécrit"}},
       {"a.txt 9"}},
      {"suppression", [](StandFichiers& f, uint32_t n) { f.Service->SupprimerFichier(n, false); }, {}, {}},
  };
  enum class Fin { Validation, ValidationHorsService, Annulation, InterneValideeExterneAnnulee };
  for (const Cas& c : cas) {
    for (const Fin fin : {Fin::Validation, Fin::ValidationHorsService, Fin::Annulation, Fin::InterneValideeExterneAnnulee}) {
      SCOPED_TRACE(testing::Message() << c.Titre << " " << int(fin));
      StandFichiers f;
      const uint32_t n = f.Creer(QStringLiteral("a.txt"), QStringLiteral("ancien"));
      const Contenus avant = f.Fichiers();
      const QStringList lignesAvant = f.Lignes();
      ASSERT_EQ(avant, (Contenus{{"DocJoint/a.txt", "ancien"}}));

      f.Controle->SetServeurActif(fin != Fin::ValidationHorsService);
      Ptr<ITransactionBase> externe = f.Ouvrir();
      if (fin == Fin::InterneValideeExterneAnnulee) {
        Ptr<ITransactionBase> interne = f.Ouvrir();
        c.Faire(f, n);
        interne->Commit();
      } else {
        c.Faire(f, n);
      }
      if (fin == Fin::Validation) {
        externe->Commit();
        EXPECT_EQ(f.Fichiers(), c.FichiersApres);
        EXPECT_EQ(f.Lignes(), c.LignesApres);
      } else if (fin == Fin::ValidationHorsService) {
        externe->Commit();
        EXPECT_EQ(f.Fichiers(true), c.FichiersApres);
        EXPECT_EQ(f.Lignes(), c.LignesApres);
        f.Service->SupprimerRollBackInformations();
        EXPECT_EQ(f.Fichiers(), c.FichiersApres);
      } else {
        externe->Rollback();
        EXPECT_EQ(f.Fichiers(), avant);
        EXPECT_EQ(f.Lignes(), lignesAvant);
      }
    }
  }
}

// An operation that fails half-way (here: the row refused by the table's
// unique index after the file was changed, a rename onto a taken name)
// leaves the folder and the rows as they were.
TEST(ServicesFichierExterne, UnRefusEnCoursDeRouteLaisseToutCommeAvant) {
  StandFichiers f;
  const uint32_t a = f.Creer(QStringLiteral("a.txt"), QStringLiteral("un"));
  f.Creer(QStringLiteral("b.txt"), QStringLiteral("deux"));
  const Contenus avant = f.Fichiers();
  const QStringList lignes = f.Lignes();
  uint32_t numero = 0;
  EXPECT_ANY_THROW(f.Service->CreerFichier(QStringLiteral("a.txt"), GenreDocumentJoint, Flux("trois").get(), numero));
  EXPECT_THROW(f.Service->ModifierNomFichier(a, QStringLiteral("b.txt"), true), EResultat);
  EXPECT_FALSE(f.Service->RenommerFichierPhysique(QStringLiteral("a.txt"), QStringLiteral("b.txt"), GenreDocumentJoint));
  EXPECT_EQ(f.Fichiers(), avant);
  EXPECT_EQ(f.Lignes(), lignes);
}

// Names that could leave the kind's folder, and bad values, are refused
// before anything is touched; the whole path may have 259 characters, not 260.
TEST(ServicesFichierExterne, NomsHostilesEtValeursHorsDomaineRefuses) {
  StandFichiers f;
  const uint32_t a = f.Creer(QStringLiteral("a.txt"), QStringLiteral("un"));
  const Contenus avant = f.Fichiers();
  const QStringList lignes = f.Lignes();
  const QString hostiles[] = {
      QStringLiteral("/etc/passwd"), QStringLiteral("\\a.txt"), QStringLiteral("..\\..\\x.txt"),
      QStringLiteral("a\\..\\..\\x.txt"), QStringLiteral("a/../../x.txt"), QString::fromUtf16(u"a\0b.txt", 7),
      QStringLiteral("C:\\x.txt"), QStringLiteral(""), QStringLiteral("a\\\\b.txt"), QStringLiteral("a\x01.txt"),
      QStringLiteral(".."),
  };
  for (const QString& nom : hostiles) {
    SCOPED_TRACE(nom.toStdString());
    uint32_t numero = 0;
    EXPECT_ANY_THROW(f.Service->CreerFichier(nom, GenreDocumentJoint, Flux("x").get(), numero));
    EXPECT_ANY_THROW(f.Service->CreerEnregistrement(nom, GenreDocumentJoint, 1, {}, numero));
    EXPECT_ANY_THROW(f.Service->ModifierNomFichier(a, nom, true));
    EXPECT_ANY_THROW(f.Service->ModifierNomFichier(a, nom, false));
    EXPECT_FALSE(f.Service->RenommerFichierPhysique(QStringLiteral("a.txt"), nom, GenreDocumentJoint));
    EXPECT_FALSE(f.Service->RenommerFichierPhysique(nom, QStringLiteral("z.txt"), GenreDocumentJoint));
  }
  uint32_t numero = 0;
  EXPECT_ANY_THROW(f.Service->CreerFichier(QStringLiteral("x.txt"), 7, Flux("x").get(), numero));  // no folder
  EXPECT_ANY_THROW(f.Service->CreerFichier(QStringLiteral("x.txt"), GenreDocumentJoint, nullptr, numero));
  EXPECT_ANY_THROW(f.Service->CreerEnregistrement(QStringLiteral("x.txt"), GenreDocumentJoint, -1, {}, numero));
  EXPECT_ANY_THROW(f.Service->CreerEnregistrement(QStringLiteral("x.txt"), GenreDocumentJoint, 1, "zz", numero));
  for (const uint32_t inconnu : {0u, 999u}) {
    EXPECT_THROW(f.Service->ModifierFichier(inconnu, Flux("x").get(), false), EResultat);
    EXPECT_THROW(f.Service->SupprimerFichier(inconnu, true), EResultat);
    EXPECT_THROW(f.Service->ModifierNomFichier(inconnu, QStringLiteral("y.txt"), true), EResultat);
    EXPECT_THROW(f.Service->SupprimerArticle(inconnu), EResultat);
    EXPECT_FALSE(f.Service->SupprimerFichierPhysique(inconnu));
  }
  EXPECT_EQ(f.Fichiers(), avant);
  EXPECT_EQ(f.Lignes(), lignes);

  const qsizetype reste = LongueurMaxCheminFichierExterne - 1 - (f.Racine.size() + 1);
  EXPECT_NE(f.Creer(QString(reste, u'n'), QStringLiteral("long")), 0u);
  EXPECT_THROW(f.Creer(QString(reste + 1, u'm'), QStringLiteral("trop")), Exception);
}

// The deletion of a row whose file is already gone: accepted only when asked.
TEST(ServicesFichierExterne, SuppressionDUnFichierDejaAbsent) {
  StandFichiers f;
  const uint32_t a = f.Creer(QStringLiteral("a.txt"), QStringLiteral("un"));
  ASSERT_TRUE(QFile::remove(f.Racine + QStringLiteral("/a.txt")));
  try {
    f.Service->SupprimerFichier(a, false);
    ADD_FAILURE() << "accepted";
  } catch (const EResultat& e) {
    const Ptr<IResultatFichierExterne> r = Supports<IResultatFichierExterne>(e.ResultatPorte());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetCode(), TypeCompteRenduActionFichierExterne::CRFEX_ErreurSuppressionFichierPhysique);
  }
  EXPECT_EQ(f.Lignes(), QStringList{"a.txt 2"});
  f.Service->SupprimerFichier(a, true);
  EXPECT_EQ(f.Lignes(), QStringList{});
}

// After a crash, the next reading puts back a copy only when it is the
// content its row describes and the file on disk is not: the copy of a
// change never committed comes back, a stale copy of a committed change is
// left alone, a copy of a row deleted since is skipped; the folder is emptied.
TEST(ServicesFichierExterne, RetourApresArretBrutal) {
  StandFichiers f;
  const uint32_t a = f.Creer(QStringLiteral("a.txt"), QStringLiteral("v1"));
  const uint32_t b = f.Creer(QStringLiteral("b.txt"), QStringLiteral("v1"));
  f.Service->ModifierFichier(b, Flux("v2").get(), false);  // committed: the row says v2
  const QString rollback = f.Service->RepertoireRollBack();
  ASSERT_TRUE(QDir().mkpath(rollback));
  auto ecrire = [](const QString& AChemin, const QByteArray& AOctets) {
    QFile fichier(AChemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(AOctets);
  };
  const auto ident = [&](uint32_t n) { return QString::number(f.Table->Lire(n).Ident); };
  // a: rewritten to v2 by a transaction the crash cut before its commit.
  ecrire(rollback + u'/' + ident(a), "v1");
  ecrire(f.Racine + QStringLiteral("/a.txt"), "v2");
  // b: its commit reached the disk, its copy was not deleted yet.
  ecrire(rollback + u'/' + ident(b), "v1");
  ecrire(rollback + QStringLiteral("/999"), "autre");
  ecrire(rollback + QStringLiteral("/pas un ident"), "x");

  Ptr<TServiceFichierExterne> relu = Nouveau<TServiceFichierExterne>(f.Liste, f.S.Base.Base.get(), f.Controle);
  relu->RollBack();
  EXPECT_EQ(f.Fichiers(), (Contenus{{"DocJoint/a.txt", "v1"}, {"DocJoint/b.txt", "v2"}}));
}

// The service is the server's own: a call that arrives as bytes is refused.
TEST(ServicesFichierExterne, AppelADistanceRefuse) {
  StandFichiers f;
  CreerServicesFichierExterne(f.Liste, f.S.Base.Base.get(), f.Controle);
  TByteDynArray reponse;
  try {
    f.Liste->InvoquerViaProxy(IServiceFichierExterne::IID, 3, reponse, {}, {}, nullptr);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "L'invocation à distance n'est pas autorisée pour ce type de service");
  }
  EXPECT_TRUE(f.Liste->GetService<IServiceFichierExterne>());
  EXPECT_TRUE(f.Liste->GetService<IServiceFichierExterneServeur>());
}

// The clients' read: the stored file whole, and a row of a kind whose rule
// refuses the caller answered as a row that does not exist.
TEST(ServicesFichierExterne, LectureParUnClient) {
  StandFichiers f;
  const uint32_t a = f.Creer(QStringLiteral("a.txt"), QStringLiteral("contenu"));
  Ptr<TServiceFichierExterneServeur> serveur = Nouveau<TServiceFichierExterneServeur>(f.Liste, f.S.Base.Base.get());
  Ptr<TFluxSerialisable> lu = Nouveau<TFluxSerialisable>();
  serveur->GetStreamFichierServeur(a, lu.get());
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(lu->Flux().Memory()), int(lu->Flux().Size())), "contenu");

  DeclarerRegleLectureFichierExterne(GenreDocumentJoint, [](TBaseXiKS&, const TypeFichierExterne&) { return false; });
  try {
    serveur->GetStreamFichierServeur(a, lu.get());
    ADD_FAILURE() << "read";
  } catch (const EResultat& e) {
    const Ptr<IResultatFichierExterne> r = Supports<IResultatFichierExterne>(e.ResultatPorte());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetCode(), TypeCompteRenduActionFichierExterne::CRFEX_ArticleInexistant);
  }
  DeclarerRegleLectureFichierExterne(GenreDocumentJoint, nullptr);
}

}  // namespace ks
