// A recording fake service and fixture for the interface client tests.
//
// Its interface capability hands out one recording method capability per index
// and answers ancestor requests; each test scripts the replies.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kelm/host/kernel.hpp"
#include "kelm/invocation/invocation.hpp"
#include "kelm/invocation/objects.hpp"
#include "kelm/invocation/system_calls.hpp"
#include "tests/kelm/invocation/kernel_fixture.hpp"

namespace Kelm::Testing {

using Kelm::Capability;
using Kelm::Word;
using Kelm::Host::Object_Ref;
using Kelm::Host::Reply;
using Kelm::Host::Request;
using Kelm::Invocation::Invocation_Error;

// One message that reached a method capability of the fake.
struct Received {
  std::size_t Method = 0;
  std::vector<Word> Words;
  std::vector<bool> Caps;  // one per capability sent: true when it was not 0
  std::string Bytes;       // the buffer sent (all of it when offered writable)
  std::size_t Offered = 0;  // the writable length offered for the reply
  unsigned Accepted_Words = 0;
  unsigned Accepted_Caps = 0;
};

// Answers a call of method Method.
using Answer = std::function<void(std::size_t method, const Request&, Reply&)>;

class Fake_Service : public std::enable_shared_from_this<Fake_Service> {
 public:
  std::vector<Received> Calls;
  std::vector<std::vector<Word>> Pages;  // the words of each method-page request
  std::vector<Word> Ancestor_Requests;   // k of each ancestor request
  Answer On_Call = [](std::size_t, const Request&, Reply&) {};
  // The page request (counted from 0) to answer with Page_Error, if any.
  std::optional<std::size_t> Failing_Page;
  Invocation_Error Page_Error = Invocation_Error::REQUEST_ERROR;
  // Caps per page reply, when fewer than asked should come.
  std::optional<std::size_t> Page_Caps;

  static std::shared_ptr<Fake_Service> Make() { return std::make_shared<Fake_Service>(); }

  // The interface capability object; Install puts it into a new slot.
  Object_Ref Interface_Object();
  Capability Install() { return Kelm::Host::Install(Interface_Object()); }
};

namespace Detail {

class Fake_Interface : public Kelm::Host::Object {
 public:
  explicit Fake_Interface(std::shared_ptr<Fake_Service> service) : service_(std::move(service)) {}

  void Call(const Request& request, Reply& reply) override {
    Fake_Service& s = *service_;
    if (request.Words.size() == 3 && request.Words[0] == 0) {
      const std::size_t page = s.Pages.size();
      s.Pages.emplace_back(request.Words.begin(), request.Words.end());
      if (s.Failing_Page == page) {
        reply.Send_Error(s.Page_Error);
        return;
      }
      const Word first = request.Words[1];
      Word count = request.Words[2];
      if (s.Page_Caps && *s.Page_Caps < count) count = static_cast<Word>(*s.Page_Caps);
      for (Word j = 0; j < count; ++j) reply.Send_Cap(Method_Object(first + j));
      return;
    }
    if (request.Words.size() == 1 && request.Words[0] >= 1) {
      s.Ancestor_Requests.push_back(request.Words[0]);
      reply.Send_Cap(Kelm::Host::Make_Operation([](const Request&, Reply&) {}));
      return;
    }
    reply.Send_Error(Invocation_Error::UNKNOWN_REQUEST);
  }

 private:
  Object_Ref Method_Object(std::size_t index) {
    std::weak_ptr<Fake_Service> weak = service_;
    return Kelm::Host::Make_Operation([weak, index](const Request& request, Reply& reply) {
      auto s = weak.lock();
      if (!s) return;
      Received r;
      r.Method = index;
      r.Words.assign(request.Words.begin(), request.Words.end());
      for (const Object_Ref& cap : request.Caps) r.Caps.push_back(cap != nullptr);
      r.Bytes.assign(reinterpret_cast<const char*>(request.Bytes.data()), request.Bytes.size());
      r.Offered = request.Offered;
      r.Accepted_Words = request.Accepted_Words;
      r.Accepted_Caps = request.Accepted_Caps;
      s->Calls.push_back(std::move(r));
      s->On_Call(index, request, reply);
    });
  }

  std::shared_ptr<Fake_Service> service_;
};

}  // namespace Detail

inline Object_Ref Fake_Service::Interface_Object() {
  return std::make_shared<Detail::Fake_Interface>(shared_from_this());
}

// The words of a record as it entered the kernel.
inline std::vector<Word> Sent_Words(const Kelm::Invocation::Invocation_Record& r) {
  return std::vector<Word>(r.DATA, r.DATA + Kelm::Invocation::Sent_Word_Count(r));
}

// An interface's ancestors' short names, then "|", then its method list, as the
// layout has them.
inline std::vector<std::string> Ancestors_And_Methods(const Kelm::Interfaces::Objects::Interface_Description& d) {
  namespace Objects = Kelm::Interfaces::Objects;
  std::vector<std::string> names;
  for (const auto* a : Objects::Layout(d).Ancestors) names.emplace_back(a->Short_Name);
  names.emplace_back("|");
  for (const auto& m : Objects::Layout(d).Methods) names.emplace_back(m.Name);
  return names;
}

// The message of the exception E that Run raises, or "none".
template <typename E, typename Run>
std::string Raised(Run run) {
  try {
    run();
  } catch (const E& e) {
    return e.what();
  }
  return "none";
}

class Client_Fixture : public Kernel_Fixture {
 protected:
  void SetUp() override {
    Kernel_Fixture::SetUp();
    Service = Fake_Service::Make();
    Interface = Service->Install();
  }
  void TearDown() override {
    Service.reset();
    Kernel_Fixture::TearDown();
  }

  // Answers every call with these words (and nothing else).
  void Answer_Words(std::vector<Word> words) {
    Service->On_Call = [words](std::size_t, const Request&, Reply& reply) {
      for (Word w : words) reply.Send_Word(w);
    };
  }
  // Answers every call with the error Code.
  void Answer_Error(Invocation_Error code) {
    Service->On_Call = [code](std::size_t, const Request&, Reply& reply) { reply.Send_Error(code); };
  }

  std::shared_ptr<Fake_Service> Service;
  Capability Interface = 0;
};

}  // namespace Kelm::Testing
