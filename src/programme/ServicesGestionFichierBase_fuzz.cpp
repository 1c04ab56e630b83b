// Fuzz target of an existing file's exception as it arrives from the
// network: any bytes are read without crash, and what is read writes bytes
// that read and write again the same.
#include "core/testing/Fuzz.h"
#include "core/testing/FuzzObjetsEnPlace.h"
#include "programme/ServicesGestionFichierBase.h"

KS_FUZZ_GRAINES(ServicesGestionFichierBase) {
  using namespace ks;
  TExceptionFichierExistant e(QStringLiteral("Le fichier \"Lycee.kal\" existe déjà"), 46386.5);
  Graines.append(fuzz::EcrireObjetEnPlace(static_cast<IFSTout*>(&e)));
}

KS_FUZZ(ServicesGestionFichierBase) {
  using namespace ks;
  TExceptionFichierExistant lue;
  if (!fuzz::LireObjetEnPlace(static_cast<IFSTout*>(&lue), fuzz::Octets(Donnees, Taille))) return;
  const QByteArray ecrit = fuzz::EcrireObjetEnPlace(static_cast<IFSTout*>(&lue));
  TExceptionFichierExistant relue;
  KS_FUZZ_VERIFIER(fuzz::LireObjetEnPlace(static_cast<IFSTout*>(&relue), ecrit));
  KS_FUZZ_VERIFIER(fuzz::EcrireObjetEnPlace(static_cast<IFSTout*>(&relue)) == ecrit);
}
