// Fuzz target of the security settings text as an administrator's screen or
// the web console hands it over: any text (UTF-8 of the bytes) is decoded or
// refused with EConvertError; a refused text leaves the settings in force
// (text, level) as they were; an accepted one is the text in force after.
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/securite/ParametreSecuriteClientServeur.h"
#include "network/udp/LimitationDemandeDePresence.h"

KS_FUZZ(ParametreSecuriteClientServeur) {
  using namespace ks;
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  TClassBlackListageClientServeur liste;
  TClassLimitationDemandeDePresence limitation;
  Ptr<TParametreSecuriteClientServeur> parametres = Nouveau<TParametreSecuriteClientServeur>(nullptr, false);
  parametres->Appliquer(&liste, &limitation);
  const QString avant = parametres->GetTousParametres();
  const int32_t niveau = parametres->GetNiveauSecurite();
  try {
    parametres->SetTousParametres(texte);
    KS_FUZZ_VERIFIER(texte.isEmpty() || parametres->GetTousParametres() == texte);
  } catch (EConvertError&) {
    KS_FUZZ_VERIFIER(parametres->GetTousParametres() == avant && parametres->GetNiveauSecurite() == niveau);
  }
}

KS_FUZZ_GRAINES(ParametreSecuriteClientServeur) {
  using namespace ks;
  Graines.append(cTexteParametresSecuriteParDefaut.toUtf8());
  Graines.append(QByteArrayLiteral("version 1.0;NiveauSecurite:4;BOOLEAN:GererParInterdiction:0;"
                                   "IP:10.0.0.1:10.0.0.9:ParametreSecuriteClientServeur_AdresseControlee:"
                                   "ParametreSecuriteClientServeur_Erreur;"
                                   "IP:::ParametreSecuriteClientServeur_AdresseRelais:"
                                   "ParametreSecuriteClientServeur_AdresseClient;"));
}
