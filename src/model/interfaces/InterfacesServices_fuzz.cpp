// Fuzz target of the parameters a peer sends to a business service: the
// first byte chooses the service (byte % 6: calendars, course cancellations,
// default unavailabilities, whole-base verification, hour labels, students'
// marks) and its method ((byte / 6) modulo its methods); the rest is the call's parameter
// bytes, read by the service's owning proxy into the interface's records,
// week sets, enumerations and arrays (of strings and Booleans too). A call either runs (the stand-in services
// only answer) or is refused with an exception of the program, leaving no
// answer and nothing allocated (the replay runs under ASan).
#include <QString>
#include <iterator>
#include <span>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/BouclageProxies.h"
#include "core/testing/Fuzz.h"
#include "model/interfaces/InterfacesServices.h"
#include "model/interfaces/ServiceKS_AnnulationCours.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_LibelleHeure.h"
#include "model/interfaces/ServiceKS_NoteDEleve.h"
#include "model/interfaces/ServiceKS_ParametresIndispoParDefaut.h"
#include "model/interfaces/ServiceKS_Tests.h"

namespace {

using namespace ks;

class TCalendriersFuzzInterfaces : public TObjetInterfacable, public virtual IServiceCalendrier {
  KS_CLASSE(TCalendriersFuzzInterfaces, TObjetInterfacable)
  KS_INTERFACES(IServiceCalendrier, IInvokable)
 public:
  TCalendriersFuzzInterfaces() : TObjetInterfacable(true) {}
  void Creer(const QString& ALibelle, uint32_t ANumeroModele, bool, uint32_t& ANumeroCree) override {
    // The answer uses both decoded parameters: model 2 with a label of 9 characters gives 11. The
    // arithmetic is unsigned, so a very large model number wraps round to a small value instead of
    // overflowing.
    ANumeroCree = ANumeroModele + uint32_t(ALibelle.size());
  }
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableau, TCardinalDynArray& ADupliques,
                                  TypeOptionOperationTableau) override {
    // The numbers are copied into the caller's array, so the answer does not refer to the memory
    // behind the input span. An empty table gives an empty answer.
    ADupliques.assign(ATableau.begin(), ATableau.end());
    return nullptr;
  }
  // ACalendrier travels in both directions, so the record decoded from the input is also written
  // into the answer. The seed Modifier(2, ...) comes back with Ident equal to 2 and its other
  // fields as they were sent.
  void Modifier(uint32_t ANumero, TypeCalendrier& ACalendrier) override { ACalendrier.Ident = ANumero; }
  void ModifierLibelle(uint32_t, const QString&) override {}
  Ptr<IResultat> ModifierParDefaut(uint32_t) override { return nullptr; }
  Ptr<IResultat> ModifierProprietaire(uint32_t, uint32_t) override { return nullptr; }
  Ptr<IResultat> ModifierProprietaireTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override {
    return nullptr;
  }
  void Supprimer(uint32_t) override {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { return nullptr; }
};

class TAnnulationsFuzzInterfaces : public TObjetInterfacable, public virtual IServiceAnnulationCours {
  KS_CLASSE(TAnnulationsFuzzInterfaces, TObjetInterfacable)
  KS_INTERFACES(IServiceAnnulationCours, IInvokable)
 public:
  TAnnulationsFuzzInterfaces() : TObjetInterfacable(true) {}
  void ModifierMotif(uint32_t, const uint32_t&) override {}
  void SupprimerLienCours(uint32_t) override {}
  Ptr<IResultat> ModifierMotifTableau(std::span<const uint32_t>, const uint32_t&, TypeOptionOperationTableau) override {
    return {};
  }
  void Supprimer(uint32_t, const TypeDomaine&) override {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, const TypeDomaine& ADomaine,
                                  TypeOptionOperationTableau) override {
    return ADomaine.EstVide() ? Ptr<IResultat>(Nouveau<TErreur>(QStringLiteral("vide"))) : nullptr;
  }
};

class TIndisposFuzzInterfaces : public TObjetInterfacable, public virtual IServiceParametresIndispoParDefaut {
  KS_CLASSE(TIndisposFuzzInterfaces, TObjetInterfacable)
  KS_INTERFACES(IServiceParametresIndispoParDefaut, IInvokable)
 public:
  TIndisposFuzzInterfaces() : TObjetInterfacable(true) {}
  void ModifierIndispoParDefaut(const TypeGenreRessourceEx&, std::span<const int32_t>, std::span<const int32_t>) override {}
};

class TVerificationFuzzInterfaces : public TObjetInterfacable, public virtual IServiceTests {
  KS_CLASSE(TVerificationFuzzInterfaces, TObjetInterfacable)
  KS_INTERFACES(IServiceTests, IInvokable)
 public:
  TVerificationFuzzInterfaces() : TObjetInterfacable(true) {}
  void VerifierBase(const TypeGenreVerification& AGenre, TCardinalDynArray& ACours, bool& AResult) override {
    // The assignment replaces whatever the array held with one element, the numeric value of the
    // enumeration. Both outputs follow from AGenre, and AResult is true for AvecReparation alone.
    ACours = {uint32_t(AGenre)};
    AResult = AGenre == TypeGenreVerification::AvecReparation;
  }
};

class TLibellesHeureFuzzInterfaces : public TObjetInterfacable, public virtual IServiceLibelleHeure {
  KS_CLASSE(TLibellesHeureFuzzInterfaces, TObjetInterfacable)
  KS_INTERFACES(IServiceLibelleHeure, IInvokable)
 public:
  TLibellesHeureFuzzInterfaces() : TObjetInterfacable(true) {}
  void ModifierHoraire(TypePositionPlage, int32_t, const QString&) override {}
  void ModifierVisibleEcranZol(TypePositionPlage, int32_t, bool) override {}
  void ModifierVisibleImpressionZol(TypePositionPlage, int32_t, bool) override {}
  void ModifierVisibleEcranPlanning(TypePositionPlage, int32_t, bool) override {}
  void ModifierVisibleImpressionPlanning(TypePositionPlage, int32_t, bool) override {}
  void ModifierTableauHoraire(std::span<const int32_t>, std::span<const QString>, std::span<const QString>) override {}
  // A span of bool needs one real bool in memory per element, which the packed std::vector<bool>
  // does not offer. Callers have to hold the values in another contiguous store, as the seeds
  // below do with plain arrays.
  void ModifierTableauVisibleEcranZol(std::span<const int32_t>, std::span<const bool>, std::span<const bool>) override {}
  void ModifierTableauVisibleImpressionZol(std::span<const int32_t>, std::span<const bool>,
                                           std::span<const bool>) override {}
  void ModifierTableauVisibleEcranPlanning(std::span<const int32_t>, std::span<const bool>,
                                           std::span<const bool>) override {}
  void ModifierTableauVisibleImpressionPlanning(std::span<const int32_t>, std::span<const bool>,
                                                std::span<const bool>) override {}
};

class TNotesFuzzInterfaces : public TObjetInterfacable, public virtual IServiceNoteDEleve {
  KS_CLASSE(TNotesFuzzInterfaces, TObjetInterfacable)
  KS_INTERFACES(IServiceNoteDEleve, IInvokable)
 public:
  TNotesFuzzInterfaces() : TObjetInterfacable(true) {}
  void Creer(uint16_t ANote, uint32_t ANumeroEleve, uint32_t, uint32_t& ANumeroCree) override {
    // ANote is 16 bits wide and is widened to 32 before the sum, which wraps if ANumeroEleve is
    // near the upper limit. The seed call with 0x1432 (5170) and pupil 7 gives 5177.
    ANumeroCree = ANumeroEleve + ANote;
  }
  void ModifierValeur(uint32_t, uint16_t) override {}
  void Supprimer(uint32_t) override {}
};

struct TBancFuzzInterfaces {
  // Declared first, the list is constructed before the services and destroyed after the bench has
  // released its own references to them.
  TListeProxiesServicesInvocables Liste;
  Ptr<TCalendriersFuzzInterfaces> Calendriers = Nouveau<TCalendriersFuzzInterfaces>();
  Ptr<TAnnulationsFuzzInterfaces> Annulations = Nouveau<TAnnulationsFuzzInterfaces>();
  Ptr<TIndisposFuzzInterfaces> Indispos = Nouveau<TIndisposFuzzInterfaces>();
  Ptr<TVerificationFuzzInterfaces> Verification = Nouveau<TVerificationFuzzInterfaces>();
  Ptr<TLibellesHeureFuzzInterfaces> LibellesHeure = Nouveau<TLibellesHeureFuzzInterfaces>();
  Ptr<TNotesFuzzInterfaces> Notes = Nouveau<TNotesFuzzInterfaces>();
  TBancFuzzInterfaces() {
    // Registration comes before the services are listed, so the generated code is in the hub by
    // the time a call can reach Liste.
    EnregistrerInterfacesServices();
    // The interface is named twice on purpose of typing: once as the template argument, and once
    // in the cast from the concrete class to its virtual base, a conversion that static_cast
    // allows in this direction.
    test::RecenserEssai<IServiceCalendrier>(Liste, static_cast<IServiceCalendrier*>(Calendriers.get()));
    test::RecenserEssai<IServiceAnnulationCours>(Liste, static_cast<IServiceAnnulationCours*>(Annulations.get()));
    test::RecenserEssai<IServiceParametresIndispoParDefaut>(
        Liste, static_cast<IServiceParametresIndispoParDefaut*>(Indispos.get()));
    test::RecenserEssai<IServiceTests>(Liste, static_cast<IServiceTests*>(Verification.get()));
    test::RecenserEssai<IServiceLibelleHeure>(Liste, static_cast<IServiceLibelleHeure*>(LibellesHeure.get()));
    test::RecenserEssai<IServiceNoteDEleve>(Liste, static_cast<IServiceNoteDEleve*>(Notes.get()));
  }
};

TBancFuzzInterfaces& BancFuzzInterfaces() {
  // Built at the first call and kept until the program ends, so the inputs of one run share a
  // single bench and registration is not repeated for each of them. The target and the seed
  // builder both go through this function, whichever runs first.
  static TBancFuzzInterfaces banc;
  return banc;
}

struct TServiceFuzzInterfaces {
  TGUID Guid;
  // Number of methods the first byte can choose from, counted from number 3. If it is too small
  // the last methods are out of reach; if it is too large the target asks for numbers beyond the
  // last method.
  int32_t NombreMethodes;
};
// The position of an entry is part of the input format: it is the remainder the first byte gives,
// and the first argument of the graine calls below. Moving an entry changes the meaning of inputs
// already stored. The counts agree with the own-method counts in the table of
// InterfacesServices_test.cpp.
const TServiceFuzzInterfaces ServicesFuzzInterfaces[] = {
    {IServiceCalendrier::IID, 9},
    {IServiceAnnulationCours::IID, 5},
    {IServiceParametresIndispoParDefaut::IID, 1},
    {IServiceTests::IID, 1},
    {IServiceLibelleHeure::IID, 10},
    {IServiceNoteDEleve::IID, 3},
};
// Both the target and the seeds use this value as the radix of the first byte, so a seventh
// service would shift the service and method chosen by existing inputs.
constexpr int cServicesFuzzInterfaces = int(std::size(ServicesFuzzInterfaces));

}  // namespace

KS_FUZZ(InterfacesServices) {
  // Without this return an empty input would have no first byte to read, and the range starting at
  // Donnees + 1 would begin past its end.
  if (Taille == 0) return;
  const TServiceFuzzInterfaces& service = ServicesFuzzInterfaces[Donnees[0] % cServicesFuzzInterfaces];
  // The 3 skips the methods of IInterface, which have the numbers 0 to 2. Byte 31 gives service 31
  // % 6 = 1 (course cancellations) and method 3 + (31 / 6) % 5 = 3, ModifierMotif. The quotient
  // goes up to 42 for byte 255, enough to reach the 10 methods of the longest entry.
  const int32_t methode = 3 + int32_t(Donnees[0] / cServicesFuzzInterfaces) % service.NombreMethodes;
  // An input of one byte gives an empty parameter array, which is still passed on: the call is
  // then attempted with nothing to decode.
  const TByteDynArray parametres(Donnees + 1, Donnees + Taille);
  TByteDynArray reponse;
  try {
    BancFuzzInterfaces().Liste.InvoquerViaProxy(service.Guid, methode, reponse, {}, parametres, nullptr);
  } catch (const Exception&) {
    // The answer was empty before the call, so bytes found here were written by a call that then
    // failed. An exception that does not derive from Exception is not caught and leaves the
    // target.
    KS_FUZZ_VERIFIER(reponse.empty());
  }
}

KS_FUZZ_GRAINES(InterfacesServices) {
  using namespace ks;
  // Asked for first, because building the bench registers the interfaces that the calling proxies
  // below are made for.
  TBancFuzzInterfaces& banc = BancFuzzInterfaces();
  // The calls a calling proxy makes, as their parameter bytes.
  Ptr<test::TInvocateurBouclage> bouclage = Nouveau<test::TInvocateurBouclage>(&banc.Liste);
  // Appends the parameters of the latest call, so it has to follow directly the call it describes.
  // The first byte is the inverse of the target's decoding: service 1 and method 7 give 1 + 6 * 4
  // = 25, read back as 25 % 6 = 1 and 3 + 4 % 5 = 7. The bytes are copied into Graines, so the
  // next call may overwrite DerniersParametres.
  const auto graine = [&](int32_t AService, int32_t AMethode) {
    Graines.append(QByteArray(1, char(AService + cServicesFuzzInterfaces * (AMethode - 3))) +
                   QByteArray(reinterpret_cast<const char*>(bouclage->DerniersParametres.data()),
                              qsizetype(bouclage->DerniersParametres.size())));
  };
  const uint32_t numeros[] = {1, 2, 3};
  Ptr<TProxyGeneriqueServiceInvocable> calendriers = test::ProxyAppelant<IServiceCalendrier>(bouclage.get());
  TypeCalendrier calendrier{};
  calendrier.Libelle = QStringLiteral("Semestres");
  calendrier.EstParDefaut = true;
  Supports<IServiceCalendrier>(static_cast<IInterface*>(calendriers.get()))->Modifier(2, calendrier);
  // The two arguments have to match the call just made by hand, as nothing checks them: Modifier
  // is the third method declared by the calendar service, hence number 5.
  graine(0, 5);
  TCardinalDynArray dupliques;
  Supports<IServiceCalendrier>(static_cast<IInterface*>(calendriers.get()))
      ->DupliquerTableau(numeros, dupliques, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  graine(0, 4);
  Ptr<TProxyGeneriqueServiceInvocable> annulations = test::ProxyAppelant<IServiceAnnulationCours>(bouclage.get());
  Supports<IServiceAnnulationCours>(static_cast<IInterface*>(annulations.get()))
      ->SupprimerTableau(numeros, TypeDomaine::DepuisValeur(0x1C00), TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  graine(1, 7);
  Ptr<TProxyGeneriqueServiceInvocable> indispos =
      test::ProxyAppelant<IServiceParametresIndispoParDefaut>(bouclage.get());
  // A repeated and unsorted place, sent with an empty second array, so one seed shows both a
  // filled and an empty array of integers.
  const int32_t places[] = {5, 3, 5};
  Supports<IServiceParametresIndispoParDefaut>(static_cast<IInterface*>(indispos.get()))
      ->ModifierIndispoParDefaut(TypeGenreRessourceEx::ProfesseurEx, places, {});
  graine(2, 3);
  Ptr<TProxyGeneriqueServiceInvocable> verification = test::ProxyAppelant<IServiceTests>(bouclage.get());
  TCardinalDynArray cours;
  bool resultat = false;
  Supports<IServiceTests>(static_cast<IInterface*>(verification.get()))
      ->VerifierBase(TypeGenreVerification::AvecExtraction, cours, resultat);
  graine(3, 3);
  Ptr<TProxyGeneriqueServiceInvocable> libelles = test::ProxyAppelant<IServiceLibelleHeure>(bouclage.get());
  const int32_t placesLibelles[] = {0, 1, 2};
  // Same length as placesLibelles but with different contents, so the two Boolean arrays can be
  // told apart in the recorded bytes.
  const bool debuts[] = {true, false, true}, fins[] = {false, true, true};
  Supports<IServiceLibelleHeure>(static_cast<IInterface*>(libelles.get()))
      ->ModifierTableauVisibleEcranZol(placesLibelles, debuts, fins);
  graine(4, 9);
  // The last element is a null QString, which puts a string without characters among the recorded
  // ones.
  const QString horaires[] = {QStringLiteral("08h00"), QStringLiteral("08h30"), QString()};
  Supports<IServiceLibelleHeure>(static_cast<IInterface*>(libelles.get()))
      ->ModifierTableauHoraire(placesLibelles, horaires, horaires);
  graine(4, 8);
  Ptr<TProxyGeneriqueServiceInvocable> notes = test::ProxyAppelant<IServiceNoteDEleve>(bouclage.get());
  uint32_t cree = 0;
  Supports<IServiceNoteDEleve>(static_cast<IInterface*>(notes.get()))->Creer(0x1432, 7, 3, cree);
  graine(5, 3);
  // Close to the upper limit of the 16-bit parameter (65533 of 65535), where the preceding seed
  // has a value from the lower part of the range.
  Supports<IServiceNoteDEleve>(static_cast<IInterface*>(notes.get()))->ModifierValeur(2, 0xFFFD);
  graine(5, 4);
}
