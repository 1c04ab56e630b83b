// Test doubles of the network library (tests only).
//
// TInterlocuteurEssai: an interlocutor (core/testing/InterlocuteurTest.h: it
// keeps its serialisation context) with both sending behaviours, without any connection. A synchronous send
// runs the whole exchange in this process, through the wire functions, as a
// sender and a receiver would: the order is written in request mode,
// re-created from the bytes, executed, answered in answer mode (with an
// exception order when its execution raised), and the answer read back into
// the order, or, when it is of another class, executed (an exception order
// raises here). An asynchronous send only keeps the request bytes. Every send
// keeps the special authorisations it was given; ResultatEnvoi, when set, is
// answered instead of sending (a closed connection).
#pragma once

#include <QByteArray>
#include <QList>
#include <vector>

#include "core/serialisation/Resultat.h"
#include "core/testing/InterlocuteurTest.h"
#include "network/orders/OrdreReseau.h"

namespace ks::test {

class TInterlocuteurEssai : public TInterlocuteurTest,
                            public virtual IComportementSynchrone,
                            public virtual IComportementAsynchrone {
  KS_CLASSE(TInterlocuteurEssai, TInterlocuteurTest)
  KS_INTERFACES(IComportementSynchrone, IComportementAsynchrone)
 public:
  TInterlocuteurEssai() = default;

  Ptr<IResultat> EnvoyerSynchrone(TOrdreReseau* AOrdre, int32_t AAutorisationsSpeciales) override {
    Autorisations.push_back(AAutorisationsSpeciales);
    if (ResultatEnvoi) return ResultatEnvoi;
    const QByteArray requete = EcrireOrdreRequete(AOrdre);
    Requetes.append(requete);
    const QByteArray reponse = Recevoir(requete);
    if (reponse.isEmpty()) return nullptr;
    Reponses.append(reponse);
    if (Detenu<TOrdreReseau> autre = LireOrdreReponse(reponse, this, AOrdre)) {
      Ptr<IResultat> ignore;
      autre->Executer(ignore);
      return nullptr;
    }
    return AOrdre->GetReponse();
  }

  Ptr<IResultat> EnvoyerAsynchrone(TOrdreReseau* AOrdre, int32_t AAutorisationsSpeciales) override {
    Autorisations.push_back(AAutorisationsSpeciales);
    if (ResultatEnvoi) return ResultatEnvoi;
    Requetes.append(EcrireOrdreRequete(AOrdre));
    return nullptr;
  }

  // The receiving side: the answer bytes of a request, empty when none is
  // expected.
  QByteArray Recevoir(const QByteArray& ARequete) {
    Detenu<TOrdreReseau> recu = LireOrdreRequete(ARequete, this);
    recu->SetIdentEmetteur(IdentEmetteur);
    try {
      Ptr<IResultat> resultat;
      recu->Executer(resultat);
    } catch (Exception& e) {  // every failure of the execution is answered
      if (!recu->GetReponseAttendue()) return {};
      Detenu<TOrdreDeclencherException> exception = NouveauDetenu<TOrdreDeclencherException>(&e, this);
      return EcrireOrdreReponse(exception.get());
    }
    if (!recu->GetReponseAttendue()) return {};
    return EcrireOrdreReponse(recu.get());
  }

  int32_t IdentEmetteur = 7;
  Ptr<IResultat> ResultatEnvoi;
  std::vector<int32_t> Autorisations;
  QList<QByteArray> Requetes;
  QList<QByteArray> Reponses;

 protected:
  void Destroy() override {
    Contexte = nullptr;
    ResultatEnvoi = nullptr;
    TInterlocuteurTest::Destroy();
  }
};

// An interlocutor that sends nothing: it has neither behaviour.
class TInterlocuteurMuetEssai : public TInterlocuteurTest {
  KS_CLASSE(TInterlocuteurMuetEssai, TInterlocuteurTest)
 public:
  TInterlocuteurMuetEssai() = default;
};

}  // namespace ks::test
