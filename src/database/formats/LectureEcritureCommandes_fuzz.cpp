// Fuzz target of the command reader: any bytes replayed as a block of
// commands (the test format: short name, then the command's fields) on a
// base with a rooms table. The replay answers an error exactly when the base
// ends marked for verification, and whatever it left in the table writes back
// to bytes that a fresh table reads without error and writes again the same.
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "database/testing/CommandesEssai.h"

using namespace ks;

KS_FUZZ(LectureEcritureCommandes) {
  essai::CoteBaseCommandes cote;
  const TByteDynArray octets(Donnees, Donnees + Taille);
  Ptr<IResultat> erreurs = cote.lecteur->LireCommandes(octets);
  KS_FUZZ_VERIFIER(bool(erreurs) == cote.base->MarqueePourVerification());
  const QByteArray ecrit = test::OctetsEcrits(*cote.netxi);
  essai::CoteBaseCommandes relu;
  KS_FUZZ_VERIFIER(test::LireOctets(*relu.netxi, ecrit));
  KS_FUZZ_VERIFIER(test::OctetsEcrits(*relu.netxi) == ecrit);
}

KS_FUZZ_GRAINES(LectureEcritureCommandes) {
  essai::CoteBaseCommandes serveur;
  TByteDynArray journal;
  TCardinalDynArray numeros;
  for (int i = 0; i < 4; ++i) {
    const uint32_t numero = serveur.Ajouter(QStringLiteral("Salle é%1").arg(i), 10 * i);
    numeros.push_back(numero);
    auto creation =
        Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numero, TypeActionNetXi::Creation);
    essai::AjouterOctets(journal, serveur.Octets(creation.get()));
  }
  auto modification = Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numeros[1],
                                                                       TypeActionNetXi::Modification);
  essai::AjouterOctets(journal, serveur.Octets(modification.get()));
  auto suppression = Nouveau<TCommandeModificationArticleElementaire>(serveur.netxi.get(), numeros[0],
                                                                      TypeActionNetXi::Suppression);
  essai::AjouterOctets(journal, serveur.Octets(suppression.get()));
  auto batch = Nouveau<TCommandeSuppressionArticlesBatch>(serveur.netxi.get(),
                                                          std::span<const uint32_t>(numeros).subspan(2));
  essai::AjouterOctets(journal, serveur.Octets(batch.get()));
  Graines.append(QByteArray(reinterpret_cast<const char*>(journal.data()), qsizetype(journal.size())));
  Graines.append(QByteArray());
}
