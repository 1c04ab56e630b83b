// Fuzz target of what a party reads from its peer: the first byte chooses
// a request block processed by the receiving party (even) or an answer block
// decoded by the calling party (odd); the rest is the block.
//  - A request refused leaves its bytes as they were and reaches no list; one
//    accepted is written back the same by the request writer, reaches the
//    notification receiver with its method and parameters (or is refused as
//    a list it does not know), and its answer block decodes.
//  - An answer of outputs is written back the same (but for the three
//    bytes after its kind, written 0 and not read); the exception of one is
//    written again and decoded to the same class and message; anything else
//    is refused with the format message.
#include <algorithm>

#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/system/Stream.h"
#include "core/testing/BouclageProxies.h"
#include "core/testing/Fuzz.h"
#include "network/orders/Interlocuteur.h"

using namespace ks;

namespace {

constexpr TGUID GuidFuzzInterlocuteur = TGUID::Lire("{9C2E5B17-D04A-4F63-8E1B-72A5C3D9F046}");

// The receiving party: a multicast manager whose receiver echoes the
// parameters reversed, raising when the method is 13.
class TInterlocuteurFuzzRecepteur : public TInterlocuteurDistant {
  KS_CLASSE(TInterlocuteurFuzzRecepteur, TInterlocuteurDistant)
 public:
  TInterlocuteurFuzzRecepteur() : TInterlocuteurDistant(1) {
    FGestionnaireInvocateursMultiplesCS = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
    FGestionnaireInvocateursMultiplesCS->ListeProxies()->AjouterProxy(
        Nouveau<test::TProxyEssaiOctets>(GuidFuzzInterlocuteur, [this](int32_t m, const TByteDynArray& p, TByteDynArray& r) {
          Recevoir(m, p, r);
        }).get());
  }
  void Transporter(TByteDynArray&, int32_t, TByteDynArray&, bool) override {}

  int32_t Appels = 0;
  int32_t DerniereMethode = -1;
  TByteDynArray DerniersParametres;

 private:
  void Recevoir(int32_t AMethode, const std::vector<uint8_t>& AParametres, std::vector<uint8_t>& AResultat) {
    ++Appels;
    DerniereMethode = AMethode;
    DerniersParametres = AParametres;
    if (AMethode == 13) throw EExceptionSerialisable(QStringLiteral("treize"));
    AResultat.assign(AParametres.rbegin(), AParametres.rend());
  }
};

TByteDynArray OctetsFuzzInterlocuteur(const uint8_t* ADonnees, size_t ATaille) {
  return TByteDynArray(ADonnees, ADonnees + ATaille);
}

QByteArray GraineFuzzInterlocuteur(uint8_t AChoix, const TByteDynArray& ABloc) {
  QByteArray g(1, char(AChoix));
  g.append(reinterpret_cast<const char*>(ABloc.data()), qsizetype(ABloc.size()));
  return g;
}

TByteDynArray ReponseExceptionFuzz(EExceptionSerialisable& AException) {
  TMemoryStream flux;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  formateur->EcrireInstance(&AException, TFSTout::Class());
  TByteDynArray reponse;
  TInterlocuteurDistant::ConstruireReponse(flux.Contenu(), true, reponse);
  return reponse;
}

const QString& MessageReponseIncorrecteFuzz() {
  static const QString m = QStringLiteral("La réponse du processus distant a un format incorrect");
  return m;
}

void FuzzRequete(const TByteDynArray& ABloc) {
  Ptr<TInterlocuteurFuzzRecepteur> recepteur = Nouveau<TInterlocuteurFuzzRecepteur>();
  TGUID clef;
  TGUID service;
  int32_t methode = 0;
  TByteDynArray parametres;
  TByteDynArray annexes;
  const bool lisible = TInterlocuteurDistant::LireRequete(ABloc, clef, service, methode, parametres, annexes);
  TByteDynArray requete = ABloc;
  TByteDynArray reponse;
  try {
    recepteur->TraiterRequeteDistante(requete, reponse);
  } catch (const Exception& e) {
    KS_FUZZ_VERIFIER(!lisible);
    KS_FUZZ_VERIFIER(e.Message() == QStringLiteral("La requête provenant du processus distant a un format incorrect"));
    KS_FUZZ_VERIFIER(requete == ABloc);
    KS_FUZZ_VERIFIER(recepteur->Appels == 0);
    return;
  }
  KS_FUZZ_VERIFIER(lisible);
  TByteDynArray p = parametres;
  TByteDynArray a = annexes;
  TByteDynArray reecrite;
  TInterlocuteurDistant::ConstruireRequete(clef, service, methode, p, a, reecrite);
  KS_FUZZ_VERIFIER(reecrite == ABloc);
  const bool recue = clef == ClefInvocateursMultiples && service == GuidFuzzInterlocuteur;
  KS_FUZZ_VERIFIER(recepteur->Appels == (recue ? 1 : 0));
  if (recue) {
    KS_FUZZ_VERIFIER(recepteur->DerniereMethode == methode);
    KS_FUZZ_VERIFIER(recepteur->DerniersParametres == parametres);
  }
  // The answer block decodes: the outputs, or the exception of the call
  // (method 13, a key without list, a notification interface without proxy).
  TByteDynArray sorties;
  try {
    TInterlocuteurDistant::ReponseDistante(reponse, nullptr, sorties);
    KS_FUZZ_VERIFIER(recue && methode != 13);
    KS_FUZZ_VERIFIER(sorties == TByteDynArray(parametres.rbegin(), parametres.rend()));
  } catch (const EExceptionSerialisable& e) {
    KS_FUZZ_VERIFIER(!recue || methode == 13);
    KS_FUZZ_VERIFIER(e.Message() != MessageReponseIncorrecteFuzz());
  }
}

void FuzzReponse(const TByteDynArray& ABloc) {
  TByteDynArray sorties;
  try {
    TInterlocuteurDistant::ReponseDistante(ABloc, nullptr, sorties);
  } catch (EExceptionSerialisable& e) {
    // Written again and read back: the same class and message.
    const TByteDynArray reponse = ReponseExceptionFuzz(e);
    try {
      TByteDynArray rien;
      TInterlocuteurDistant::ReponseDistante(reponse, nullptr, rien);
      KS_FUZZ_VERIFIER(false);
    } catch (const EExceptionSerialisable& relue) {
      KS_FUZZ_VERIFIER(relue.ClassType().ClassName() == e.ClassType().ClassName());
      KS_FUZZ_VERIFIER(relue.Message() == e.Message());
    }
    return;
  } catch (const Exception& e) {
    KS_FUZZ_VERIFIER(e.Message() == MessageReponseIncorrecteFuzz());
    return;
  }
  // The three bytes after the kind are written 0 and not read.
  TByteDynArray reecrite;
  TInterlocuteurDistant::ConstruireReponse(sorties, false, reecrite);
  TByteDynArray lue = ABloc;
  std::fill(lue.begin() + 5, lue.begin() + 8, uint8_t(0));
  KS_FUZZ_VERIFIER(reecrite == lue);
}

}  // namespace

KS_FUZZ(Interlocuteur) {
  if (Taille == 0) return;
  const TByteDynArray bloc = OctetsFuzzInterlocuteur(Donnees + 1, Taille - 1);
  if (Donnees[0] % 2 == 0)
    FuzzRequete(bloc);
  else
    FuzzReponse(bloc);
}

KS_FUZZ_GRAINES(Interlocuteur) {
  for (const int32_t methode : {3, 13}) {
    TByteDynArray parametres{1, 2, 3};
    TByteDynArray annexes{'S', 'I', 'M', 'U', 'L', 'A', 'T', 'I', 'O', 'N'};
    TByteDynArray requete;
    TInterlocuteurDistant::ConstruireRequete(ClefInvocateursMultiples, GuidFuzzInterlocuteur, methode, parametres,
                                             annexes, requete);
    Graines.append(GraineFuzzInterlocuteur(0, requete));
    Ptr<TInterlocuteurFuzzRecepteur> recepteur = Nouveau<TInterlocuteurFuzzRecepteur>();
    TByteDynArray reponse;
    recepteur->TraiterRequeteDistante(requete, reponse);
    Graines.append(GraineFuzzInterlocuteur(1, reponse));
  }
  TByteDynArray vide;
  TByteDynArray requeteVide;
  TInterlocuteurDistant::ConstruireRequete(ClefListeProxiesServeur, GuidFuzzInterlocuteur, 3, vide, vide, requeteVide);
  Graines.append(GraineFuzzInterlocuteur(2, requeteVide));
  EExceptionSerialisableAvecTitre titre(QStringLiteral("Refusé"), QStringLiteral("Titre"));
  Graines.append(GraineFuzzInterlocuteur(3, ReponseExceptionFuzz(titre)));
}
