#pragma once
// Ready-made implementations built from tables of functions, for platform stand-ins and
// test fakes: a method is a function from arguments to an answer.
//
//   auto sdk = std::make_shared<JavaClassTable>();
//   sdk->Static("GetInt", [](JavaArgs a) -> JavaValue { return 5; });
//   AndroidBridge::RegisterClass("com.talvine.MainActivity", sdk);
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/android/android_bridge.h"

namespace engine {

using JavaMethod = std::function<JavaValue(JavaArgs)>;
using JavaField = std::function<JavaValue()>;

class JavaClassTable : public JavaClassImpl {
 public:
  JavaClassTable& Static(const std::string& name, JavaMethod fn);
  JavaClassTable& Field(const std::string& name, JavaField read);
  JavaClassTable& Constructor(std::function<std::shared_ptr<JavaObjectImpl>(JavaArgs)> make);

  std::optional<JavaValue> CallStatic(const std::string& method, JavaArgs args) override;
  std::optional<JavaValue> GetStatic(const std::string& field) override;
  std::shared_ptr<JavaObjectImpl> New(JavaArgs args) override;

 private:
  std::unordered_map<std::string, JavaMethod> methods_;
  std::unordered_map<std::string, JavaField> fields_;
  std::function<std::shared_ptr<JavaObjectImpl>(JavaArgs)> make_;
};

class JavaObjectTable : public JavaObjectImpl {
 public:
  explicit JavaObjectTable(std::string className) : className_(std::move(className)) {}
  JavaObjectTable& Method(const std::string& name, JavaMethod fn);
  JavaObjectTable& Field(const std::string& name, JavaField read);

  const std::string& ClassName() const override { return className_; }
  std::optional<JavaValue> Call(const std::string& method, JavaArgs args) override;
  std::optional<JavaValue> GetField(const std::string& field) override;

 private:
  std::string className_;
  std::unordered_map<std::string, JavaMethod> methods_;
  std::unordered_map<std::string, JavaField> fields_;
};

}  // namespace engine
