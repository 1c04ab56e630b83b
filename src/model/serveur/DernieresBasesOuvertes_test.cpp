// The recent bases: their order, their bounds, what each change announces, and
// their stored form read back by the next program over the same store.
#include "model/serveur/DernieresBasesOuvertes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "core/application/DossiersSpeciaux.h"
#include "core/text/Xml.h"

namespace ks {
namespace dernieres_bases_test {

using E = TypeEvenementBasesOuvertes;

// The events a list announced.
struct TEcouteDBO {
  std::vector<E> Evenements;
  void Sur(E AEvenement) { Evenements.push_back(AEvenement); }
};

QStringList BasesDBO(IGestionDernieresBasesOuvertes& AListe) {
  QStringList bases;
  for (int32_t i = 0; i < AListe.GetNbBases(); ++i) bases << AListe.GetBase(i);
  return bases;
}

QString CheminDBO(int i) { return QStringLiteral("/bases/Base%1.kal").arg(i); }

}  // namespace dernieres_bases_test

using namespace dernieres_bases_test;

// Added paths go first; one added again moves to the front (the one already
// first stays, but the list is still saved and the change announced); the
// oldest of a full list falls off; a removed path closes the gap.
TEST(DernieresBasesOuvertes, LOrdreLesBornesEtLesAnnonces) {
  QTemporaryDir dossier;
  Ptr<TPersistanceParametresApplicatif> store =
      Nouveau<TPersistanceParametresApplicatif>(dossier.filePath(QStringLiteral("config.xcfg")), nullptr);
  Ptr<TGestionDernieresBasesOuvertes> liste = Nouveau<TGestionDernieresBasesOuvertes>(store.get(), 20);
  TEcouteDBO ecoute;
  liste->GetEvenement().Ajouter(Methode<&TEcouteDBO::Sur>(&ecoute));
  EXPECT_EQ(liste->GetNbMaxBasesMemorisees(), 20);
  EXPECT_EQ(liste->GetNbMaxBasesVisibles(), 10);
  EXPECT_EQ(liste->GetBase(0), QString());

  for (int i = 0; i < 20; ++i) liste->AjouterOuRetirer(CheminDBO(i), true);
  EXPECT_EQ(liste->GetNbBases(), 20);
  EXPECT_EQ(liste->GetBase(0), CheminDBO(19));
  EXPECT_EQ(liste->GetBase(19), CheminDBO(0));
  EXPECT_EQ(liste->GetBase(20), QString());
  EXPECT_EQ(ecoute.Evenements.size(), 20u);

  // The first again: nothing moves, the list is saved and announced all the same.
  const QStringList avant = BasesDBO(*liste);
  QFile::remove(store->NomFichier());
  liste->AjouterOuRetirer(CheminDBO(19), true);
  EXPECT_EQ(BasesDBO(*liste), avant);
  EXPECT_TRUE(QFile::exists(store->NomFichier()));
  EXPECT_EQ(ecoute.Evenements.back(), E::evt_ChangementOrdre);
  EXPECT_EQ(ecoute.Evenements.size(), 21u);

  // A new one in a full list: the oldest falls off.
  liste->AjouterOuRetirer(QStringLiteral("/bases/Nouvelle.kal"), true);
  EXPECT_EQ(liste->GetNbBases(), 20);
  EXPECT_EQ(liste->GetBase(0), QStringLiteral("/bases/Nouvelle.kal"));
  EXPECT_EQ(liste->GetBase(19), CheminDBO(1));
  // One from the middle to the front, the others in their order.
  liste->AjouterOuRetirer(CheminDBO(10), true);
  EXPECT_EQ(liste->GetBase(0), CheminDBO(10));
  EXPECT_EQ(liste->GetBase(1), QStringLiteral("/bases/Nouvelle.kal"));
  EXPECT_EQ(liste->GetBase(10), CheminDBO(11));
  EXPECT_EQ(liste->GetBase(11), CheminDBO(9));
  // Removed: the gap closes; removing an absent one changes nothing.
  liste->AjouterOuRetirer(QStringLiteral("/bases/Nouvelle.kal"), false);
  liste->AjouterOuRetirer(QStringLiteral("/bases/Inconnue.kal"), false);
  EXPECT_EQ(liste->GetNbBases(), 19);
  EXPECT_EQ(liste->GetBase(1), CheminDBO(19));

  // A visible count above the maximum kept is brought down to it.
  liste->SetNbMaxBasesVisibles(50);
  EXPECT_EQ(liste->GetNbMaxBasesVisibles(), 20);
  EXPECT_EQ(ecoute.Evenements.back(), E::evt_ChangementNbBases);
  liste->SetNbMaxBasesVisibles(5);
  EXPECT_EQ(liste->GetNbMaxBasesVisibles(), 5);
  liste->GetEvenement().Enlever(Methode<&TEcouteDBO::Sur>(&ecoute));
}

// The node "DernieresBasesLues" of the store, read back by a list made after
// a restart over the same file; a list without a store keeps nothing.
TEST(DernieresBasesOuvertes, LeNoeudStockeEstReluApresUnRedemarrage) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  {
    Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
    Ptr<TGestionDernieresBasesOuvertes> liste = Nouveau<TGestionDernieresBasesOuvertes>(store.get(), 20);
    liste->AjouterOuRetirer(QStringLiteral("/bases/Ancienne.kal"), true);
    liste->AjouterOuRetirer(QStringLiteral("/bases/Lycée Hugo.kal"), true);
    liste->SetNbMaxBasesVisibles(7);
  }
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
  const TNoeudXml noeud = store->Document().ElementDocument().PremierElementEnfant(QStringLiteral("DernieresBasesLues"));
  ASSERT_TRUE(noeud);
  QStringList valeurs;
  for (const TNoeudXml& enfant : noeud.ElementsEnfants()) valeurs << enfant.Nom() + u'=' + enfant.Texte();
  EXPECT_EQ(valeurs, (QStringList{"NbMaxBasesVisibles=7", "NbBasesMemorisees=2",
                                  QStringLiteral("BasesMemorisees0=/bases/Lycée Hugo.kal"),
                                  "BasesMemorisees1=/bases/Ancienne.kal"}));
  Ptr<TGestionDernieresBasesOuvertes> relue = Nouveau<TGestionDernieresBasesOuvertes>(store.get(), 20);
  EXPECT_EQ(relue->GetNbMaxBasesVisibles(), 7);
  EXPECT_EQ(BasesDBO(*relue), (QStringList{QStringLiteral("/bases/Lycée Hugo.kal"), "/bases/Ancienne.kal"}));

  // A stored count beyond what is kept reads only what is kept.
  Ptr<TGestionDernieresBasesOuvertes> courte = Nouveau<TGestionDernieresBasesOuvertes>(store.get(), 1);
  EXPECT_EQ(BasesDBO(*courte), QStringList{QStringLiteral("/bases/Lycée Hugo.kal")});
  EXPECT_EQ(courte->GetNbMaxBasesVisibles(), 1);

  Ptr<TGestionDernieresBasesOuvertes> sansStore = Nouveau<TGestionDernieresBasesOuvertes>(nullptr, 20);
  sansStore->AjouterOuRetirer(QStringLiteral("/bases/X.kal"), true);
  EXPECT_EQ(sansStore->GetNbBases(), 1);
}

}  // namespace ks
