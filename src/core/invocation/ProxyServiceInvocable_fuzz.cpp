// Fuzz target of what a proxy reads from a peer. The first byte chooses:
//  - even: the rest is read as the serialised proxy; a proxy read writes back
//    to bytes that read and write again the same;
//  - odd: the rest is the parameter bytes of a call of method (byte / 2)
//    modulo 8 of a test service taking every kind of value (Boolean arrays
//    too), run by its owning proxy; a call either runs (and its answer is
//    read back by a calling proxy) or is refused with an exception of the
//    program, leaving nothing allocated (the replay runs under ASan).
#include "core/invocation/InterfacesEssaiProxies.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "core/testing/BouclageProxies.h"
#include "core/testing/Fuzz.h"
#include "core/testing/TypesEssaiDescriptions.h"

namespace {

using namespace ks;

// Stands behind the owning proxy as the implementation. Its methods read the strings, spans and
// arrays decoded from the fuzzed bytes and copy some into outputs, so a badly built value is
// touched while the sanitiser watches.
class TServiceFuzzProxies : public TObjetInterfacable, public virtual IServiceEssaiProxies {
  KS_CLASSE(TServiceFuzzProxies, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiProxies, IInvokable)
 public:
  TServiceFuzzProxies() : TObjetInterfacable(true) {}
  uint32_t Appel(int32_t AEntier, uint32_t ACardinal, double, int64_t, bool, const QString& ATexte,
                 std::span<const uint32_t> ANumeros) override {
    // AEntier is converted to unsigned before adding, so the sum wraps modulo 2^32 instead of
    // overflowing a signed integer: -1, 2, a text of 2 characters and 3 numbers give 6.
    return uint32_t(AEntier) + ACardinal + uint32_t(ATexte.size()) + uint32_t(ANumeros.size());
  }
  Ptr<IResultat> Tout(int32_t, bool, double, TDateTime, TypeCouleurEssai, const TypeSemainesEssai&,
                      const TypeHeuresEssai&, Extended, const TGUID&, const TypeQuantiteViolation&,
                      const TypeFicheEssai& AFiche, const TFichesEssai&, const TTroisTextesEssai&,
                      const TCardinalDynArray& ANombres, std::span<const QString> ATextes, IResultat* AResultat,
                      TObjetEssai*, const TComptesEssai&, QString& ATexte, TypeFicheEssai& AFicheVar,
                      TCardinalDynArray& ANombresSortie, Ptr<IResultat>& AResultatSortie) override {
    // The var text grows by the number of texts received: the seed's "t" with two texts becomes
    // "t2".
    ATexte += QString::number(ATextes.size());
    AFicheVar = AFiche;
    ANombresSortie = ANombres;
    // The same object leaves twice, as the out parameter and as the result, so both share one
    // counted object. A null AResultat gives null in both places.
    AResultatSortie = AResultat;
    return AResultat;
  }
  // Throws on well-formed parameters too, so the refusal path of FuzzAppelProxy is also reached
  // from inside the implementation.
  void Lever(const QString& AMessage) override { throw EListError(AMessage); }
  TBooleanDynArray Booleens(const TBooleanDynArray& AValeurs) override {
    TBooleanDynArray r;
    for (const bool b : AValeurs) r.push_back(!b);
    return r;
  }
};

// Members are built in the order declared. Proprietaire is filled in the constructor body, after
// the registrations, because the proxy is built on the interface's registered code.
struct TBancFuzzProxies {
  TListeProxiesServicesInvocables Liste;
  Ptr<TServiceFuzzProxies> Service = Nouveau<TServiceFuzzProxies>();
  Ptr<TProxyGeneriqueServiceInvocable> Proprietaire;
  TBancFuzzProxies() {
    EnregistrerInterfaces_InterfacesEssaiProxies();
    TObjetEssai::Class().DeclarerMetaInfoClasse();
    Proprietaire = test::RecenserEssai<IServiceEssaiProxies>(Liste, static_cast<IServiceEssaiProxies*>(Service.get()));
  }
};

// Built at the first call and kept for the whole process, so fuzz runs and seeds share one list,
// one service and one owning proxy. Whatever a run leaves in them is seen by the next.
TBancFuzzProxies& BancFuzzProxies() {
  static TBancFuzzProxies banc;
  return banc;
}

TByteDynArray EcrireProxyFuzz(IProxyServiceInvocable* AProxy) {
  auto* flux = new TMemoryStream();
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  f->EcrireObjet(AProxy, TFSTout::Class());
  // The bytes are copied out while f is alive, because the stream was handed to the formatter and
  // is not deleted here.
  return TByteDynArray(flux->Memory(), flux->Memory() + flux->Size());
}

Ptr<IProxyServiceInvocable> LireProxyFuzz(const TByteDynArray& AOctets) {
  auto* flux = new TMemoryStream(AOctets);
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  return LireProxy(f.get(), TFSTout::Class());
}

void FuzzLectureProxy(const TByteDynArray& AOctets) {
  Ptr<IProxyServiceInvocable> lu;
  try {
    lu = LireProxyFuzz(AOctets);
  } catch (const Exception&) {
    return;
  }
  if (!lu) return;
  // The input itself is not compared, since several byte forms may read as the same proxy. The
  // first writing is the reference, and reading it again lies outside the try: a refusal there
  // escapes instead of counting as a bad input.
  const TByteDynArray premiere = EcrireProxyFuzz(lu.get());
  const TByteDynArray seconde = EcrireProxyFuzz(LireProxyFuzz(premiere).get());
  KS_FUZZ_VERIFIER(premiere == seconde);
}

void FuzzAppelProxy(int32_t AMethode, const TByteDynArray& AOctets) {
  TBancFuzzProxies& banc = BancFuzzProxies();
  TByteDynArray reponse;
  try {
    banc.Liste.InvoquerViaProxy(IServiceEssaiProxies::IID, AMethode, reponse, {}, AOctets, nullptr);
  } catch (const Exception&) {
    // A refused call must leave no partial answer, even when the exception comes after the
    // parameters were read.
    KS_FUZZ_VERIFIER(reponse.empty());
    return;
  }
}

}  // namespace

KS_FUZZ(ProxyServiceInvocable) {
  if (Taille == 0) return;
  const TByteDynArray reste(Donnees + 1, Donnees + Taille);
  // Byte 9 is odd and 9 / 2 = 4, so it calls Tout; byte 8 is even and reads a proxy. Numbers 0 to
  // 2 come before the first service method, Appel, which is 3.
  if (Donnees[0] % 2 == 0)
    FuzzLectureProxy(reste);
  else
    FuzzAppelProxy(int32_t(Donnees[0] / 2) % 8, reste);
}

KS_FUZZ_GRAINES(ProxyServiceInvocable) {
  using namespace ks;
  TBancFuzzProxies& banc = BancFuzzProxies();
  const TByteDynArray proxy = EcrireProxyFuzz(banc.Proprietaire.get());
  // The leading zero byte is even and selects the proxy reading. The size is passed explicitly
  // because the serialised bytes may contain zeros.
  Graines.append(QByteArray(1, '\0') + QByteArray(reinterpret_cast<const char*>(proxy.data()), qsizetype(proxy.size())));
  // The calls a calling proxy makes, as their parameter bytes.
  Ptr<test::TInvocateurBouclage> bouclage = Nouveau<test::TInvocateurBouclage>(&banc.Liste);
  Ptr<TProxyGeneriqueServiceInvocable> appelant = test::ProxyAppelant<IServiceEssaiProxies>(bouclage.get());
  Ptr<IServiceEssaiProxies> service = Supports<IServiceEssaiProxies>(static_cast<IInterface*>(appelant.get()));
  // Inverts the selection made by the target: method 4 gives byte 9, and 9 / 2 is 4 again. It must
  // run right after its call, as the loopback keeps the parameters of the last call.
  const auto graine = [&](uint8_t AMethode) {
    Graines.append(QByteArray(1, char(AMethode * 2 + 1)) +
                   QByteArray(reinterpret_cast<const char*>(bouclage->DerniersParametres.data()),
                              qsizetype(bouclage->DerniersParametres.size())));
  };
  const uint32_t numeros[] = {1, 2, 3};
  service->Appel(1, 2, 3.5, 4, true, QStringLiteral("texte"), numeros);
  graine(3);
  const QString textes[] = {QStringLiteral("a"), QStringLiteral("b")};
  Ptr<IResultat> resultat = Nouveau<TErreur>(QStringLiteral("résultat"));
  QString texte = QStringLiteral("t");
  TypeFicheEssai fiche{};
  TCardinalDynArray nombres;
  Ptr<IResultat> sortie;
  service->Tout(1, true, 2.5, 3, TypeCouleurEssai{}, {}, {}, 4, IServiceEssaiProxies::IID, {}, {}, {}, {}, {5, 6},
                textes, resultat.get(), nullptr, {}, texte, fiche, nombres, sortie);
  graine(4);
  // The exception comes back through the calling proxy, but the parameters were recorded before
  // it, so the seed can still be taken afterwards.
  try {
    service->Lever(QStringLiteral("x"));
  } catch (const Exception&) {
  }
  graine(5);
  const TBooleanDynArray booleens{true, false, true};
  service->Booleens(booleens);
  graine(6);
}
