// An interlocutor for the tests of what uses one (the interlocutor manager,
// the publication of a base): it keeps what it is given and counts what it
// is asked; it makes no call.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/application/InterfaceInterlocuteur.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks::test {

class TInterlocuteurTest : public TObjetInterfacable, public virtual IInterlocuteur {
  KS_CLASSE(TInterlocuteurTest, TObjetInterfacable)
  KS_INTERFACES(IInterlocuteur)
 public:
  TInterlocuteurTest() : TObjetInterfacable(true) {}

  // The context last given, and how many times one was given.
  Ptr<IInterface> Contexte;
  int32_t ContextesDonnes = 0;
  // The lists added, in order (a list already there is refused, as the
  // parties refuse an identifier already there), and how many removals.
  std::vector<TListeProxiesServicesInvocables*> Listes;
  int32_t Retraits = 0;
  // What ListeProxies and GestionnaireInvocateursMultiplesCS answer (not
  // owned), and how many times each was asked.
  TListeProxiesServicesInvocables* ListePropre = nullptr;
  TGestionnaireInvocateursMultiplesCS* GestionnairePropre = nullptr;
  int32_t QuestionsListePropre = 0;
  int32_t QuestionsGestionnaire = 0;

  Ptr<IInterface> GetContexteSerialisation() override { return Contexte; }
  void SetContexteSerialisation(IInterface* AContexte) override {
    Contexte = AContexte;
    ++ContextesDonnes;
  }
  TListeProxiesServicesInvocables* ListeProxies() override {
    ++QuestionsListePropre;
    return ListePropre;
  }
  TGestionnaireInvocateursMultiplesCS* GestionnaireInvocateursMultiplesCS() override {
    ++QuestionsGestionnaire;
    return GestionnairePropre;
  }
  uint32_t Identifiant() override { return 0; }
  void AjouterListeProxies(TListeProxiesServicesInvocables* AListe) override {
    if (!AListe) return;
    if (std::find(Listes.begin(), Listes.end(), AListe) != Listes.end())
      throw EListError(QStringLiteral("doublon"));
    Listes.push_back(AListe);
  }
  void RetirerListeProxies(TListeProxiesServicesInvocables* AListe) override {
    ++Retraits;
    std::erase(Listes, AListe);
  }
  void InvoquerDistant(const TGUID&, const TGUID&, TByteDynArray&, bool, int32_t, TByteDynArray&, TByteDynArray&,
                       int32_t) override {
    throw Exception(QStringLiteral("pas d'appel distant dans ce test"));
  }
  void InvoquerLocal(const TGUID&, const TGUID&, TByteDynArray&, const TByteDynArray&, const TByteDynArray&,
                     int32_t) override {
    throw Exception(QStringLiteral("pas d'appel local dans ce test"));
  }
};

}  // namespace ks::test
