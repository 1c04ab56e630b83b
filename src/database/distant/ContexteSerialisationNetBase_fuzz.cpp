// Fuzz target of the record serialisers of a service call: any bytes read,
// after a first selector byte, as a number-and-kind serialiser's description
// (0), a number-and-kind value (1), a number value (2), a whole room (3) or
// an array of numbers (4, converted as one run), over a base with a few rooms. A value read writes back to the bytes it was
// read from; a description read writes back to bytes that read the same
// tables; a refused description leaves the serialiser as it was.
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/donnees/NetXi.h"
#include "database/testing/BaseSallesFuzzEssai.h"

namespace {

using namespace ks;

using TBaseSerialisateursFuzz = essai::TBaseSallesFuzz;

QByteArray OctetsFluxSerialisateurs(TMemoryStream* AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux->Memory()), qsizetype(AFlux->Size()));
}

// Writes AValeur with ASerialisateur and checks the bytes are the first ones of AOctets.
void VerifierReecritureSerialisateur(TBaseSerialisateursFuzz& ABase, ISerialisateurParametre* ASerialisateur,
                                     const void* AValeur, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream;
  auto f = ABase.Formateur(flux);
  ASerialisateur->EcrireValeur(f.get(), AValeur);
  const QByteArray ecrit = OctetsFluxSerialisateurs(flux);
  KS_FUZZ_VERIFIER(AOctets.startsWith(ecrit));
}

}  // namespace

KS_FUZZ(ContexteSerialisationNetBase) {
  if (Taille == 0) return;
  TBaseSerialisateursFuzz base;
  const QByteArray octets = fuzz::Octets(Donnees + 1, Taille - 1);
  auto lecteur = base.Lecteur(octets);
  const std::vector<TXiClientServeur_*> initiales{base.BaseXi->Salles, nullptr};
  auto genre = Nouveau<TSerialisateurNumeroEtGenreArticle>(initiales);
  switch (Donnees[0] % 5) {
    case 0: {
      try {
        genre->Deserialiser(lecteur.get(), TFSTout::Class());
      } catch (const Exception&) {
        KS_FUZZ_VERIFIER(genre->Tables() == initiales);
        break;
      }
      auto* flux = new TMemoryStream;
      auto ecrivain = base.Formateur(flux);  // owns the stream
      genre->Serialiser(ecrivain.get(), TFSTout::Class());
      auto relu = Nouveau<TSerialisateurNumeroEtGenreArticle>();
      relu->Deserialiser(base.Lecteur(OctetsFluxSerialisateurs(flux)).get(), TFSTout::Class());
      KS_FUZZ_VERIFIER(relu->Tables() == genre->Tables());
      break;
    }
    case 1: {
      TValeurNumeroEtGenre valeur;
      try {
        genre->LireValeur(lecteur.get(), &valeur);
      } catch (const Exception&) {
        break;
      }
      VerifierReecritureSerialisateur(base, genre.get(), &valeur, octets);
      break;
    }
    case 2: {
      auto numero = Nouveau<TSerialisateurNumeroArticle>(base.BaseXi->Salles);
      uint32_t valeur = 0;
      try {
        numero->LireValeur(lecteur.get(), &valeur);
      } catch (const Exception&) {
        break;
      }
      VerifierReecritureSerialisateur(base, numero.get(), &valeur, octets);
      break;
    }
    case 4: {
      auto tableau = Nouveau<TSerialisateurParametreTableauDynamique>(
          TypeInfo<TCardinalDynArray>(), Nouveau<TSerialisateurNumeroArticle>(base.BaseXi->Salles));
      TCardinalDynArray valeur;
      try {
        tableau->LireValeur(lecteur.get(), &valeur);
      } catch (const Exception&) {
        break;
      }
      VerifierReecritureSerialisateur(base, tableau.get(), &valeur, octets);
      break;
    }
    default: {
      auto article = Nouveau<TSerialisateurArticle>(base.BaseXi->Salles);
      TConteneurParametre* conteneur = article->CreerConteneur(QStringLiteral("salle"));
      try {
        article->LireValeur(lecteur.get(), conteneur->AdresseValeur());
        VerifierReecritureSerialisateur(base, article.get(), conteneur->AdresseValeur(), octets);
      } catch (const Exception&) {
      }
      article->DetruireConteneur(conteneur, true);
      break;
    }
  }
}

KS_FUZZ_GRAINES(ContexteSerialisationNetBase) {
  TBaseSerialisateursFuzz base;
  auto ajouter = [&](char ASelecteur, auto AEcrire) {
    auto* flux = new TMemoryStream;
    {
      auto f = base.Formateur(flux);
      AEcrire(f.get());
      Graines.append(QByteArray(1, ASelecteur) + OctetsFluxSerialisateurs(flux));
    }
  };
  ajouter(0, [&](IFormatter* f) {
    Nouveau<TSerialisateurNumeroEtGenreArticle>(std::vector<TXiClientServeur_*>{nullptr, base.BaseXi->Amphis,
                                                                                base.BaseXi->Salles})
        ->Serialiser(f, TFSTout::Class());
  });
  ajouter(1, [&](IFormatter* f) {
    TValeurNumeroEtGenre v{2, 0};
    Nouveau<TSerialisateurNumeroEtGenreArticle>(std::vector<TXiClientServeur_*>{base.BaseXi->Salles})
        ->EcrireValeur(f, &v);
  });
  ajouter(2, [&](IFormatter* f) {
    uint32_t n = 3;
    Nouveau<TSerialisateurNumeroArticle>(base.BaseXi->Salles)->EcrireValeur(f, &n);
  });
  ajouter(4, [&](IFormatter* f) {
    const TCardinalDynArray numeros{3, 0, 2, 4};
    Nouveau<TSerialisateurParametreTableauDynamique>(TypeInfo<TCardinalDynArray>(),
                                                     Nouveau<TSerialisateurNumeroArticle>(base.BaseXi->Salles))
        ->EcrireValeur(f, &numeros);
  });
  ajouter(3, [&](IFormatter* f) {
    essai::TypeSalle s{9, QStringLiteral("Salle é"), 40};
    Nouveau<TSerialisateurArticle>(base.BaseXi->Salles)->EcrireValeur(f, &s);
  });
}
