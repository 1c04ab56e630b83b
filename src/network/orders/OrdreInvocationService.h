// A remote service call over the network: the order that carries its request
// block to the party of the other side and brings its answer block back, and
// the invoker through which a calling-side proxy sends its calls through a
// party. The blocks themselves are described in network/orders/Interlocuteur.h.
//
// Wire fields of TOrdreInvocationService (after those of TOrdreReseau):
//   request: the request block as a 32-bit length, then its bytes
//   answer:  the result (an object section: "NIL", the order answers none),
//            then the answer block as a 32-bit length, then its bytes
// A length of 0 is written alone.
//
// Threads: the main thread.
#pragma once

#include <cstdint>

#include "core/invocation/InvocateurService.h"
#include "core/objects/ObjetInterfacable.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

// The client kinds of the peer behind connection AIdentConnexion of the
// party AInterlocuteur, as the transport knows it (at connection or login).
using TTypesDeClientConnexion = uint32_t (*)(IInterlocuteur* AInterlocuteur, int32_t AIdentConnexion);
// Set by the transport; until then (nil) every peer counts as a planning client.
void DefinirTypesDeClientConnexion(TTypesDeClientConnexion ATypes);

class TOrdreInvocationService : public TRequeteReseau {
  KS_CLASSE_DECLAREE(TOrdreInvocationService, TRequeteReseau)
 public:
  // The virtual constructor: no blocks.
  explicit TOrdreInvocationService(bool AutoLiberation = false) : TRequeteReseau(AutoLiberation) {}
  // Sending: the request block (taken) in the context of AContexte.
  TOrdreInvocationService(IInterlocuteur* AContexte, TByteDynArray& ARequete);

  // The party of the order, as IInterlocuteurDistant, processes the request
  // block (taken) into the answer block, the sender's client kinds known for
  // the call (TTypeDeClientAppelant); the result is nil. A party that
  // processes no remote call raises EIntfCastError.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  const TByteDynArray& BlocRequete() const { return FBlocRequete; }
  const TByteDynArray& BlocReponse() const { return FBlocReponse; }
  // Hands the answer block over (emptied here).
  void PrendreBlocReponse(TByteDynArray& ABloc);

 private:
  TByteDynArray FBlocRequete;
  TByteDynArray FBlocReponse;
};

// The carrier of a proxy's calls through a party: each call goes to the
// party's InvoquerDistant, addressed to the remote list of the identifier
// given, with the annex data of the envelope (when there is one) and the
// method's authorisations OR the extra bits.
class TNetInvocateurService : public TObjetInterfacable, public virtual IInvocateurService {
  KS_CLASSE_DECLAREE(TNetInvocateurService, TObjetInterfacable)
  KS_INTERFACES(IInvocateurService)
 public:
  // Extra bits 0, no envelope. ACompterInterlocuteur false: the party is not
  // counted (a party that owns the list holding this invoker outlives it).
  TNetInvocateurService(IInterlocuteur* AInterlocuteur, uint32_t ATypeDeClient, const TGUID& AIdentifiantListe,
                        bool ACompterInterlocuteur = true);

  void Invoquer(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AParametres,
                int32_t AAutorisationsSpeciales, bool AAsynchrone, TByteDynArray& AReponse) override;
  uint32_t TypeDeClient() override { return FTypeDeClient; }
  bool EstInvocateurNotifications() override { return false; }
  int32_t GetAutorisationsSpecialesSupplementaires() override { return FAutorisationsSupplementaires; }
  void SetAutorisationsSpecialesSupplementaires(int32_t AAutorisations) override {
    FAutorisationsSupplementaires = AAutorisations;
  }
  // The party's.
  void GetContexteSerialisation(Ptr<IInterface>& AContexte) override;
  Ptr<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() override;
  void SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) override;

  const TGUID& IdentifiantListe() const { return FIdentifiantListe; }

 protected:
  void Destroy() override;

 private:
  Ptr<IInterlocuteur> FInterlocuteurCompte;  // counted, unless not asked
  IInterlocuteur* FInterlocuteur;             // the party calls go through
  TGUID FIdentifiantListe;
  uint32_t FTypeDeClient;
  int32_t FAutorisationsSupplementaires = 0;
  Ptr<IGestionDonneesAnnexes> FGestionDonneesAnnexes;
};

}  // namespace ks
